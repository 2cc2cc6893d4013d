/*
 * Writes a diagnostic by appending to a string, so that many can share one buffer.
 */
#include "CMapDiagnostic.h"

#include <charconv>

std::string CMapDiagnostic::Format() const
{
    std::string out;
    AppendTo(out);
    return out;
}

void CMapDiagnostic::AppendTo(std::string& out) const
{
    // Room for the longest int, "-2147483648", which takes 11 characters.
    char line[12];
    out.append(line, std::to_chars(line, line + sizeof line, m_nLine).ptr);
    out.append(IsError() ? ": error: " : ": warning: ").append(m_strText);
}
