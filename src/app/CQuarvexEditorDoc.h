#pragma once

#include <QString>

// The document of a map window. The map lives in the view; the document only remembers which
// file the window was opened from, so that opening it again finds the window.
class CQuarvexEditorDoc {
public:
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& strPath) { m_strPathName = strPath; }

private:
    QString m_strPathName;
};
