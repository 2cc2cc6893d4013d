#pragma once

#include <QString>

class QWidget;

// The map file dialogs of Open Game Map and Save: one filter, default extension "txt",
// and any name accepted (a missing file is reported when it is read). The dialog asks nothing
// about a file that exists: Save As asks itself, knowing which files other windows stand for.
class CFileDialogs {
public:
    enum class EKind { Open, Save };

    static constexpr const char* kFilter = "Quarvex Alpha Files (*.txt)";

    // The chosen file's full path, or empty when cancelled. strStart: a file to offer, or a folder
    // to start in.
    static QString AskMapFile(QWidget* pOwner, EKind eKind, const QString& strStart);
    // The folder of the file last chosen in either dialog, or empty.
    static QString LastFolder();

private:
    static QString& TheLastFolder();
};
