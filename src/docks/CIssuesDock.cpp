#include "CIssuesDock.h"

#include "document/CQuarvexEditorDoc.h"

#include <QHeaderView>
#include <QTreeWidget>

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
}

void CIssuesDock::SetDocument(CQuarvexEditorDoc* pDocument)
{
    if (pDocument == m_pDocument)
        return;
    disconnect(m_connection);
    m_pDocument = pDocument;
    if (pDocument)
        m_connection = connect(pDocument, &CQuarvexEditorDoc::IssuesChanged, this, &CIssuesDock::Show);
    Show();
}

QString CIssuesDock::CountText() const
{
    if (!m_pDocument)
        return {};
    const CLevelIssues& issues = m_pDocument->Issues();
    if (!m_pDocument->IssuesComplete())
        return "Checking the map...";
    return QString("%1 warning(s), %2 error(s)").arg(issues.Warnings()).arg(issues.Errors());
}

void CIssuesDock::Show()
{
    std::vector<CLevelIssues::SIssue> issues =
        m_pDocument ? m_pDocument->Issues().Issues(kMaxListed) : std::vector<CLevelIssues::SIssue>();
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
    if (!m_pDocument || nRow < 0 || static_cast<size_t>(nRow) >= m_vecShown.size())
        return;
    const CLevelIssues::SIssue& issue = m_vecShown[static_cast<size_t>(nRow)];
    if (issue.nTile < 0)
        return;
    if (issue.nIndex >= 0)
        m_pDocument->Selection().Set({{issue.nTile, issue.nIndex}});
    m_pDocument->RequestShow({issue.nTile, issue.nIndex}, CQuarvexEditorDoc::EShow::GoTo);
}
