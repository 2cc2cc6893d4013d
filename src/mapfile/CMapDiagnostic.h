#pragma once

#include <QtGlobal>

#include <string>

// One problem found while reading a map file, with the file's line (0 where none applies).
struct CMapDiagnostic {
    enum class ESeverity { Warning, Error };

    ESeverity m_eSeverity = ESeverity::Warning;
    int m_nLine = 0;
    std::string m_strText;
    // The byte of the file it is about (-1 where none applies): what orders it among other
    // messages about the same file, as quarvex-map check lists them (CMapCheck).
    qint64 m_nPos = -1;

    bool IsError() const { return m_eSeverity == ESeverity::Error; }
    // "LINE: error: TEXT", the form that follows a file name.
    std::string Format() const;
    // The same at the end of out, for a list of many.
    void AppendTo(std::string& out) const;
};
