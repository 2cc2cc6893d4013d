#pragma once

#include "CMapDiagnostic.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

// What a map read found: at most one error (the read stops there) and any number of warnings,
// in file order. The editor shows the error and the failed background; quarvex-map lists all.
class CMapReadReport {
public:
    void AddWarning(int nLine, std::string strText);
    void SetError(int nLine, std::string strText);

    // The error as "line N: TEXT" (just TEXT where no line applies), or empty.
    std::string ErrorString() const;
    const CMapDiagnostic* Error() const;
    const std::vector<CMapDiagnostic>& Diagnostics() const { return m_vecDiagnostics; }
    bool HasWarnings() const;

    // The editor needs only the error and the background's fate; per-object warnings cost a
    // string each, which on a map of a million objects is most of the reading time.
    bool m_bCollectObjectWarnings = true;
    bool m_bBackgroundLoaded = false;
    // Told now and then how far the tile blocks are read (bytes of the text done and in all);
    // false cancels the read, which then fails with kCancelled.
    std::function<bool(qint64 nDone, qint64 nTotal)> m_progress;
    static constexpr const char* kCancelled = "the reading was cancelled";
    // With m_bDigest, a read from a file gives the fingerprint (CContentDigest) of the very bytes
    // it read, so that whoever keeps the map can tell later whether the file is still those.
    bool m_bDigest = false;
    QByteArray m_digest;

private:
    std::vector<CMapDiagnostic> m_vecDiagnostics;
};
