#pragma once

#include <QString>

class QDir;
class QFileDialog;
class QWidget;

// The file dialogs of the generic Open, Open Game Map and Save As, and the folder they start in.
// The map dialogs have one filter, default extension "txt", and accept any name (a missing file is
// reported when it is read). They ask nothing about a file that exists: Save As asks itself,
// knowing which files other windows stand for.
class CFileDialogs {
public:
    enum class EKind { Open, Save };

    static constexpr const char* kFilter = "Quarvex Alpha Files (*.txt)";
    static constexpr const char* kAnyFilter = "All Files (*.*)";
    // The folder a map file was last chosen in, kept for the next run.
    static constexpr const char* kFolderKey = "Settings/MapFolder";

    // Where a dialog for a map starts, as an absolute path: its file's folder; for a map without a
    // file (or no map), the folder a map file was last chosen in; else the game folder. The
    // working folder never counts.
    static QString StartFolder(const QString& strMapFile, const QDir& dirGame);
    // What Save As offers: the map's file, or for a map without one "<map name>.txt", in the
    // start folder.
    static QString SaveStart(const QString& strMapFile, const QString& strMapName, const QDir& dirGame);

    // The chosen file's full path, or empty when cancelled. strStart: a file to offer, or a folder
    // to start in, as an absolute path.
    static QString AskMapFile(QWidget* pOwner, EKind eKind, const QString& strStart);
    // The generic Open: any existing file, starting in strFolder.
    static QString AskAnyFile(QWidget* pOwner, const QString& strFolder);

private:
    static QString Run(QFileDialog& dlg);
};
