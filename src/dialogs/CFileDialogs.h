#pragma once

#include <QString>

class QWidget;

// The map file dialogs of Open Game Map and Save: one filter, default extension "txt",
// no overwrite question, and any name accepted (a missing file is reported when it is read).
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
