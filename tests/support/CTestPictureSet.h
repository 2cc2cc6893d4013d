#pragma once

#include <QDir>
#include <QSize>
#include <QTemporaryDir>

#include <string>
#include <vector>

// A scratch game folder for tests: writes small BMP pictures at "images/game/..." paths.
class CTestPictureSet {
public:
    CTestPictureSet();

    // Writes a picture of the given size, one colour, at a path relative to the game folder.
    void Add(const std::string& strPath, QSize size = QSize(10, 10), unsigned nRgb = 0x336699);
    // Every picture the tables name (with the tables' sizes kept small) and one background.
    void AddFullSet();
    QDir Dir() const { return QDir(m_dir.path()); }
    std::string Path(const std::string& strRelative) const;

private:
    QTemporaryDir m_dir;
};
