#pragma once

#include "rules/CLevelIssues.h"

#include <QDockWidget>
#include <QPointer>
#include <QTimer>

class CQuarvexEditorView;
class QTreeWidget;
class QTreeWidgetItem;

// The main window's "Issues" dock: the level's problems in the active map window, found by the
// same rules as quarvex-map check while the map is edited. A double-click selects the object (or
// goes to the tile) and scrolls to it; the counts go to the status bar.
class CIssuesDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CIssuesDock(QWidget* pParent);

    void SetActiveView(CQuarvexEditorView* pView);
    const CLevelIssues& Issues() const { return m_issues; }
    QTreeWidget* List() const { return m_pList; }
    // "N warnings, M errors", or empty with no map.
    QString CountText() const;
    // A check of a newly shown map runs in slices; this ends it at once.
    void FinishChecking();
    // About how many objects a slice checks.
    static constexpr int kSliceObjects = 50000;

signals:
    void CountsChanged(const QString& strText);

private:
    void OnTilesEdited(const std::vector<int>& tiles, bool bAll);
    void CheckAll();
    void CheckSlice();
    void Show();
    void OnActivated(QTreeWidgetItem* pItem);

    QTreeWidget* m_pList;
    QPointer<CQuarvexEditorView> m_pView;
    std::vector<QMetaObject::Connection> m_vecConnections;
    CLevelIssues m_issues;
    QTimer m_slices;
    std::vector<CLevelIssues::SIssue> m_vecShown;
};
