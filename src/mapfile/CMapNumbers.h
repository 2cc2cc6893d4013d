#pragma once

#include <cstdint>
#include <string_view>

// Number conversions of the map format.
class CMapNumbers {
public:
    // Like the C library's atoi on one word: an optional sign, then digits up to the first other
    // character; no digits give 0. Values far outside 32 bits stop growing instead of being undefined.
    static std::int64_t AtoI(std::string_view s);
    // A whole word that is an integer (optional sign, digits) in the 32-bit range.
    static bool ParseInteger(std::string_view s, int& n);
    // An optional sign and digits only, whatever its size: a word that ParseInteger refuses only
    // for its range.
    static bool IsIntegerText(std::string_view s);
    // n limited to the 32-bit range.
    static int Saturate(std::int64_t n);
};
