#pragma once

#include <QString>

// Reads a number box the way the dialogs define it: leading white space, an optional sign,
// then digits up to the first other character; no digits give 0.
class CNumberText {
public:
    // Values outside the signed 32-bit range saturate; *pOverflow tells when that happened.
    static int ReadInt(const QString& strText, bool* pOverflow = nullptr);
};
