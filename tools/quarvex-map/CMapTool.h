#pragma once

#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"

#include <QDir>
#include <QStringList>

#include <cstdio>
#include <string>

class CGameMap;

// The commands of quarvex-map on the editor's own core. Each returns the process exit status:
// 0 success, 1 a map could not be read or written (or, for check, has problems). diff's are those
// of diff(1): 0 the same, 1 different, 2 trouble (a map that cannot be read).
class CMapTool {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    static constexpr int kExitDifferent = 1;
    static constexpr int kExitTrouble = 2;

    // eLoad: render draws the pictures; the other commands need only their sizes.
    CMapTool(const QDir& dirGame, CImageStore::ELoad eLoad);

    // Loads the picture set in palette order; false after reporting why.
    bool LoadPictures();
    int Info(const QString& strFile);
    int Convert(const QString& strIn, const QString& strOut);
    int Check(const QStringList& files, bool bStrict);
    int Render(const QString& strFile, const QString& strOut, bool bBoundaries, bool bNumbers);
    // Needs no pictures: a diff compares what the files hold.
    int Diff(const QString& strBefore, const QString& strAfter, bool bJson);
    // diff as git's external diff command: git's arguments (path, old file, hex, mode, new file,
    // hex, mode; a renamed file's new path and git's note after them; an unmerged path alone).
    // A file that cannot be read as a map is shown as git shows it, its line diff, after a line
    // that says why. 0 whenever something could be shown: git stops the whole diff at any other
    // status.
    int GitDiff(const QStringList& args, bool bJson);

    // The tallest map that render draws into one picture (about 1 GiB of pixels).
    static constexpr qint64 kMaxRenderPixels = qint64{1} << 28;

private:
    bool Read(const QString& strFile, CGameMap& map, CMapReadReport& report) const;
    // Reads and lists the file's problems on standard error, as check does.
    bool ReadReporting(const QString& strFile, CGameMap& map, CMapReadReport& report) const;
    struct SFound {
        bool bErrors = false;
        bool bWarnings = false;
    };
    // Reads a map to compare; the name /dev/null stands for no map, an empty one, as in diff(1)
    // and git. A map that cannot be read adds its error to error, as check reports it, under strName.
    bool ReadToCompare(const QString& strFile, const QString& strName, CGameMap& map, std::string& error) const;
    // Lists the problems of the file read into map, "FILE:LINE: error: TEXT" a line.
    static SFound Print(std::FILE* pOut, const QString& strFile, const CGameMap& map, const CMapReadReport& report);

    QDir m_dirGame;
    CImageStore m_store;
};
