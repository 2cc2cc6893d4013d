#pragma once

#include <QFileDialog>

class QLabel;

// The folder dialog that asks for the game folder. It says inside itself what the folder must
// hold, and refuses a folder that does not hold it there, saying why, instead of closing.
class CGameFolderDialog : public QFileDialog {
    Q_OBJECT
public:
    static constexpr const char* kInstruction =
        "Choose the Quarvex Alpha game folder: the folder that holds images/game/, where the game's "
        "pictures are.";

    explicit CGameFolderDialog(QWidget* pParent);

    void accept() override;

    QLabel* m_staticInstruction;
};
