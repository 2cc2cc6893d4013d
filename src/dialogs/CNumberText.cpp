/*
 * Turns typed text into an int, clamping values that do not fit instead of wrapping.
 */
#include "CNumberText.h"

#include <cstdint>
#include <limits>

int CNumberText::ReadInt(const QString& strText, bool* pOverflow)
{
    qsizetype i = 0;
    while (i < strText.size() && strText[i].isSpace())
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == '-' || strText[i] == '+'))
        bNegative = strText[i++] == '-';
    // One past the largest int, which is the size of the smallest, so -2147483648 passes without
    // overflow. Clamping at each digit keeps n * 10 within 64 bits for input of any length.
    const std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t n = 0;
    bool bOverflow = false;
    for (; i < strText.size() && strText[i] >= '0' && strText[i] <= '9'; ++i) {
        n = n * 10 + (strText[i].unicode() - '0');
        if (n > kLimit) {
            n = kLimit;
            bOverflow = true;
        }
    }
    if (bNegative)
        n = -n;
    // Catches 2147483648 without a minus sign, which the loop lets through.
    if (n > std::numeric_limits<int>::max()) {
        n = std::numeric_limits<int>::max();
        bOverflow = true;
    }
    if (pOverflow)
        *pOverflow = bOverflow;
    return static_cast<int>(n);
}
