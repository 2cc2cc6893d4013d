/*
 * Prepares words of the map file for messages and cuts object lines into fields.
 */
#include "CMapFormat.h"

std::string CMapFormat::Quoted(std::string_view s)
{
    const bool bCut = s.size() > kMaxQuotedLength;
    if (bCut)
        s = s.substr(0, kMaxQuotedLength);
    std::string out = "\"";
    // Cut before NULs are spelled out, so the result may exceed the limit.
    for (char c : s) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    out += bCut ? "...\"" : "\"";
    return out;
}

std::array<std::string_view, 5> CMapFormat::SplitObjectLine(std::string_view strLine)
{
    std::array<std::string_view, 5> fields;
    std::string_view rest = strLine;
    for (size_t i = 0; i < 4; ++i) {
        const size_t pos = rest.find('.');
        // rest stays as it is here, so later fields repeat it: "a.1.2" gives a, 1, 2, 2, 2.
        if (pos == std::string_view::npos) {
            fields[i] = rest;
            continue;
        }
        fields[i] = rest.substr(0, pos);
        rest.remove_prefix(pos + 1);
    }
    fields[4] = rest;
    return fields;
}
