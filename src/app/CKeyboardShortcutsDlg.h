#pragma once

#include <QDialog>

class QLineEdit;
class QMainWindow;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// Every key the editor takes: the main window's actions, read from the actions themselves each
// time the list is filled, and the keys the map view takes, read from its table. Grouped by menu.
class CKeyboardShortcutsDlg : public QDialog {
    Q_OBJECT
public:
    static const QString kViewGroup;
    static const QString kOtherGroup;
    static const QString kMapWindowsGroup;

    explicit CKeyboardShortcutsDlg(QMainWindow* pWindow);

    // Reads the keys again.
    void Refill();
    QTreeWidget* Tree() const { return m_pTree; }
    QLineEdit* FilterBox() const { return m_pFilter; }

    // An action's text as a menu shows it, without its mnemonic marks or a tab-separated key.
    static QString PlainText(const QString& strText);

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    QTreeWidgetItem* Group(const QString& strName);
    void AddRow(const QString& strGroup, const QString& strCommand, const QString& strKeys);
    void AddMenu(const QString& strGroup, const QString& strPath, const QMenu* pMenu, QList<QAction*>& listed);
    void ApplyFilter(const QString& strFilter);

    QMainWindow* m_pWindow;
    QTreeWidget* m_pTree;
    QLineEdit* m_pFilter;
};
