#include "CMapDiagnostic.h"

std::string CMapDiagnostic::Format() const
{
    return std::to_string(m_nLine) + (IsError() ? ": error: " : ": warning: ") + m_strText;
}
