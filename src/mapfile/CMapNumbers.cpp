/*
 * Converts words to numbers in two ways: AtoI takes what it can, ParseInteger refuses a word that
 * is not wholly a number.
 */
#include "CMapNumbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

int CMapNumbers::Saturate(std::int64_t n)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t CMapNumbers::AtoI(std::string_view s)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        bNegative = s[i++] == '-';
    std::int64_t n = 0;
    // Capped at 2^40 after each digit, so the next n * 10 + 9 still fits 64 bits.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        n = std::min<std::int64_t>(n * 10 + (s[i] - '0'), std::int64_t{1} << 40);
    return bNegative ? -n : n;
}

bool CMapNumbers::ParseInteger(std::string_view s, int& n)
{
    // from_chars takes '-' but no '+', so the plus is removed here; "+-5" would then pass as -5 if
    // not refused.
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s[0] == '-')
            return false;
    }
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, n);
    return ec == std::errc() && ptr == end;
}

bool CMapNumbers::IsIntegerText(std::string_view s)
{
    if (!s.empty() && (s[0] == '+' || s[0] == '-'))
        s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
