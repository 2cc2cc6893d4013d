#pragma once

#include "document/CTestCommandList.h"

#include <QDir>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The test commands as a page of settings: the commands kept (name and command line), which one
// Test Level runs, and whether the map is saved before it is played. Nothing is stored until
// Apply, which refuses while any command cannot run and says why under the list.
class CTestCommandsPage : public QWidget {
    Q_OBJECT
public:
    // dirGame: where the commands run, and where their programs are looked for first.
    explicit CTestCommandsPage(const QDir& dirGame, QWidget* pParent = nullptr);

    // Stores the page's commands and choice; false, storing nothing, while a command cannot run
    // (the reason is shown under the list and its row selected).
    bool Apply();

    QTableWidget* Table() const { return m_pTable; }
    QLabel* WhyLabel() const { return m_pWhy; }

private:
    void Fill(const CTestCommandList& list);
    void AddRow(const CTestCommand& command);
    void OnAdd();
    void OnRemove();
    void SetDefault(int nRow);
    void UpdateButtons();
    std::vector<CTestCommand> Commands() const;

    QDir m_dirGame;
    QTableWidget* m_pTable;
    QPushButton* m_pAdd;
    QPushButton* m_pRemove;
    QPushButton* m_pMakeDefault;
    QLabel* m_pWhy;
    QRadioButton* m_pPlayCopy;
    QRadioButton* m_pSaveFirst;
    int m_nDefault = -1;
    std::vector<CTestCommand> m_vecStored; // as the page was opened
};
