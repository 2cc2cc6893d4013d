/*
 * Collects warnings and errors in one list, in the order they are added, and picks them apart by
 * severity when asked.
 */
#include "CMapReadReport.h"

#include <algorithm>

void CMapReadReport::AddWarning(int nLine, std::string strText, qint64 nPos)
{
    m_vecDiagnostics.push_back({CMapDiagnostic::ESeverity::Warning, nLine, std::move(strText), nPos});
}

void CMapReadReport::SetError(int nLine, std::string strText, qint64 nPos)
{
    // Adds to the list and replaces nothing: after two calls, Error() still returns the first.
    m_vecDiagnostics.push_back({CMapDiagnostic::ESeverity::Error, nLine, std::move(strText), nPos});
}

const CMapDiagnostic* CMapReadReport::Error() const
{
    auto it = std::find_if(m_vecDiagnostics.begin(), m_vecDiagnostics.end(),
                           [](const CMapDiagnostic& d) { return d.IsError(); });
    // Points into the vector, so adding another diagnostic may invalidate it.
    return it == m_vecDiagnostics.end() ? nullptr : &*it;
}

std::string CMapReadReport::ErrorString() const
{
    const CMapDiagnostic* p = Error();
    if (!p)
        return {};
    // Errors without a line, such as a cancelled read, give their text alone.
    return p->m_nLine > 0 ? "line " + std::to_string(p->m_nLine) + ": " + p->m_strText : p->m_strText;
}

bool CMapReadReport::HasWarnings() const
{
    return std::any_of(m_vecDiagnostics.begin(), m_vecDiagnostics.end(),
                       [](const CMapDiagnostic& d) { return !d.IsError(); });
}
