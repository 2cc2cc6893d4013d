#pragma once

#include "rules/CLevelIssues.h"

#include <QDockWidget>
#include <QPointer>

#include <span>
#include <vector>

class CQuarvexEditorDoc;
class QTreeWidget;
class QTreeWidgetItem;

// The main window's "Issues" dock: the level's problems in the active document, which keeps them
// up to date as the map is edited (the same rules as quarvex-map check). A click, or Enter or
// Space on the current row, selects the issue's object and asks for it to be shown if it is out of
// sight; a double-click takes the map to it. The counts go to the status bar.
class CIssuesDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CIssuesDock(QWidget* pParent);

    void SetDocument(CQuarvexEditorDoc* pDocument);
    QTreeWidget* List() const { return m_pList; }
    // "N warnings, M errors", or empty with no map.
    QString CountText() const;

signals:
    void CountsChanged(const QString& strText);
    void StatusMessage(const QString& strText);

private:
    void Show();
    // Changes only the rows of the one tile whose issues changed; false when it was not one tile's
    // few rows, to be listed anew.
    bool ShowTileChanged(const std::vector<CLevelIssues::SIssue>& issues);
    // Rows nRow to nRow + nCount - 1 become these issues' rows.
    void ReplaceRows(int nRow, int nCount, std::span<const CLevelIssues::SIssue> issues);
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    // The issue of a row, when it names a place on the map; null for the map's header's.
    const CLevelIssues::SIssue* PlacedIssue(QTreeWidgetItem* pItem) const;
    void OnPicked(QTreeWidgetItem* pItem);
    void OnActivated(QTreeWidgetItem* pItem);
    // Selects the issue's object in the map, or says why it cannot be.
    void Select(CObjectRef ref);

    QTreeWidget* m_pList;
    QPointer<CQuarvexEditorDoc> m_pDocument;
    QMetaObject::Connection m_connection;
    std::vector<CLevelIssues::SIssue> m_vecShown;
};
