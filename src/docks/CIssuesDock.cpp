#include "CIssuesDock.h"

#include "document/CQuarvexEditorDoc.h"
#include "view/CQuarvexEditorView.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <climits>

namespace {

// More issues than this are counted but not listed one by one: the first of them in map order
// are, and an edit further down costs the list nothing.
constexpr size_t kMaxListed = 1000;

} // namespace

CIssuesDock::CIssuesDock(QWidget* pParent) : QDockWidget("Issues", pParent), m_pList(new QTreeWidget)
{
    setObjectName("IssuesDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    toggleViewAction()->setText("Show &Issues");
    toggleViewAction()->setStatusTip("List the level's problems as the map is edited.");
    m_pList->setObjectName("IssuesList");
    m_pList->setRootIsDecorated(false);
    m_pList->setColumnCount(4);
    m_pList->setHeaderLabels({"Kind", "Tile", "Object", "Issue"});
    m_pList->header()->setStretchLastSection(true);
    setWidget(m_pList);
    connect(m_pList, &QTreeWidget::itemActivated, this, &CIssuesDock::OnActivated);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &CIssuesDock::CheckSlice);
}

void CIssuesDock::SetActiveView(CQuarvexEditorView* pView)
{
    if (pView == m_pView)
        return;
    for (const QMetaObject::Connection& c : m_vecConnections)
        disconnect(c);
    m_vecConnections.clear();
    m_pView = pView;
    if (pView) {
        CQuarvexEditorDoc& doc = pView->Document();
        m_vecConnections = {
            connect(&doc, &CQuarvexEditorDoc::TilesEdited, this, &CIssuesDock::OnTilesEdited),
            connect(&doc, &CQuarvexEditorDoc::MapReplaced, this, &CIssuesDock::CheckAll),
        };
    }
    CheckAll();
}

void CIssuesDock::CheckAll()
{
    // A map of a million objects takes tens of milliseconds to check: it is checked a slice at a
    // time between other events, so that opening it waits for nothing.
    m_issues = CLevelIssues();
    m_slices.stop();
    if (m_pView) {
        m_issues.Begin(*m_pView->GameMap());
        m_slices.start();
    }
    Show();
}

void CIssuesDock::CheckSlice()
{
    if (!m_pView || m_issues.CheckSome(*m_pView->GameMap(), kSliceObjects)) {
        m_slices.stop();
        Show();
    }
}

void CIssuesDock::FinishChecking()
{
    if (m_pView && !m_issues.IsComplete())
        m_issues.CheckSome(*m_pView->GameMap(), INT_MAX);
    m_slices.stop();
    Show();
}

void CIssuesDock::OnTilesEdited(const std::vector<int>& tiles, bool bAll)
{
    if (bAll || !m_pView) {
        CheckAll();
        return;
    }
    // A move that changes no issue (most steps of a drag) changes nothing shown.
    if (m_issues.CheckTiles(*m_pView->GameMap(), tiles) && m_issues.IsComplete())
        Show();
}

QString CIssuesDock::CountText() const
{
    if (!m_pView)
        return {};
    if (!m_issues.IsComplete())
        return "Checking the map...";
    return QString("%1 warning(s), %2 error(s)").arg(m_issues.Warnings()).arg(m_issues.Errors());
}

void CIssuesDock::Show()
{
    std::vector<CLevelIssues::SIssue> issues = m_issues.Issues(kMaxListed);
    if (issues != m_vecShown) {
        m_vecShown = std::move(issues);
        m_pList->clear();
        QList<QTreeWidgetItem*> items;
        for (const CLevelIssues::SIssue& issue : m_vecShown) {
            items << new QTreeWidgetItem(QStringList{issue.bError ? "error" : "warning",
                                                     issue.nTile >= 0 ? QString::number(issue.nTile) : QString(),
                                                     issue.nIndex >= 0 ? QString::number(issue.nIndex + 1) : QString(),
                                                     QString::fromLocal8Bit(issue.strText)});
        }
        m_pList->addTopLevelItems(items);
    }
    emit CountsChanged(CountText());
}

void CIssuesDock::OnActivated(QTreeWidgetItem* pItem)
{
    const int nRow = m_pList->indexOfTopLevelItem(pItem);
    if (!m_pView || nRow < 0 || static_cast<size_t>(nRow) >= m_vecShown.size())
        return;
    const CLevelIssues::SIssue& issue = m_vecShown[static_cast<size_t>(nRow)];
    if (issue.nTile < 0)
        return;
    int y = issue.nTile * CGameMap::kTileHeight;
    if (issue.nIndex >= 0) {
        m_pView->Selection().Set({{issue.nTile, issue.nIndex}});
        if (const CGameObject* p = m_pView->GameMap()->Object({issue.nTile, issue.nIndex}))
            y = std::max(p->m_nY, INT_MIN + 40) - 40;
    }
    m_pView->ScrollToPosition({m_pView->ScrollPosition().x(), y});
    m_pView->setFocus();
}
