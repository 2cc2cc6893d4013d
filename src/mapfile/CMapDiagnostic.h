#pragma once

#include <string>

// One problem found while reading a map file, with the file's line (0 where none applies).
struct CMapDiagnostic {
    enum class ESeverity { Warning, Error };

    ESeverity m_eSeverity = ESeverity::Warning;
    int m_nLine = 0;
    std::string m_strText;

    bool IsError() const { return m_eSeverity == ESeverity::Error; }
    // "LINE: error: TEXT", the form that follows a file name.
    std::string Format() const;
};
