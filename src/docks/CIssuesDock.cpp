#include "CIssuesDock.h"

#include "document/CQuarvexEditorDoc.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <algorithm>
#include <climits>

namespace {

// More issues than this are counted but not listed one by one: the first of them in map order
// are, and an edit further down costs the list nothing.
constexpr size_t kMaxListed = 1000;
// A change of more rows than this lists everything anew, in one go.
constexpr size_t kMaxRowsOneByOne = 64;

// Gives a row an issue's texts; every cell's tool tip is the whole text, which the Issue column
// may have to cut short.
void SetTexts(QTreeWidgetItem* pItem, const CLevelIssues::SIssue& issue)
{
    const QString text = QString::fromLocal8Bit(issue.strText);
    const QString cells[] = {issue.bError ? "error" : "warning",
                             issue.nTile >= 0 ? QString::number(issue.nTile) : QString(),
                             issue.nIndex >= 0 ? QString::number(issue.nIndex + 1) : QString(), text};
    for (int c = 0; c < std::ssize(cells); ++c) {
        pItem->setText(c, cells[c]);
        pItem->setToolTip(c, text);
    }
}

QTreeWidgetItem* NewItem(const CLevelIssues::SIssue& issue)
{
    auto* pItem = new QTreeWidgetItem;
    SetTexts(pItem, issue);
    return pItem;
}

bool IsPickKey(const QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    return (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Space) &&
           !(pEvent->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
}

// The tile of the issue at i, past every tile at the end.
int TileAt(const std::vector<CLevelIssues::SIssue>& issues, size_t i)
{
    return i < issues.size() ? issues[i].nTile : INT_MAX;
}

// The end of the run of nTile's issues that starts at i.
size_t RunEnd(const std::vector<CLevelIssues::SIssue>& issues, size_t i, int nTile)
{
    while (i < issues.size() && issues[i].nTile == nTile)
        ++i;
    return i;
}

} // namespace

CIssuesDock::CIssuesDock(QWidget* pParent) : QDockWidget("Issues", pParent), m_pList(new QTreeWidget)
{
    setObjectName("IssuesDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    toggleViewAction()->setText("Show &Issues");
    toggleViewAction()->setStatusTip("List the level's problems as the map is edited.");
    m_pList->setObjectName("IssuesList");
    m_pList->setAccessibleName("Issues");
    m_pList->setAccessibleDescription("The level's problems, a row each; double-click one to go to it.");
    m_pList->setRootIsDecorated(false);
    m_pList->setColumnCount(4);
    m_pList->setHeaderLabels({"Kind", "Tile", "Object", "Issue"});
    m_pList->setTabKeyNavigation(false);
    // The short columns as wide as their texts, the Issue column the rest.
    for (int c = 0; c < 3; ++c)
        m_pList->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_pList->header()->setStretchLastSection(true);
    setWidget(m_pList);
    // Enter and Space pick the row, as a click does; a double-click takes the map to it.
    m_pList->installEventFilter(this);
    connect(m_pList, &QTreeWidget::itemClicked, this, &CIssuesDock::OnPicked);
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
        if (!ShowTileChanged(issues)) {
            m_pList->clear();
            QList<QTreeWidgetItem*> items;
            for (const CLevelIssues::SIssue& issue : issues)
                items << NewItem(issue);
            m_pList->addTopLevelItems(items);
        }
        m_vecShown = std::move(issues);
    }
    emit CountsChanged(CountText());
}

bool CIssuesDock::ShowTileChanged(const std::vector<CLevelIssues::SIssue>& issues)
{
    // An edit changes the issues of the tiles it touched. When they are one tile's, the rows
    // before it stay and those after it only move up or down, the end cut at the most listed.
    const std::span<const CLevelIssues::SIssue> was(m_vecShown);
    const std::span<const CLevelIssues::SIssue> now(issues);
    const size_t nSame = static_cast<size_t>(std::ranges::mismatch(was, now).in1 - was.begin());
    const int nTile = std::min(TileAt(m_vecShown, nSame), TileAt(issues, nSame));
    const size_t nWasEnd = RunEnd(m_vecShown, nSame, nTile);
    const size_t nNowEnd = RunEnd(issues, nSame, nTile);
    const size_t nWasAfter = was.size() - nWasEnd;
    const size_t nNowAfter = now.size() - nNowEnd;
    const size_t nAfter = std::min(nWasAfter, nNowAfter);
    const size_t nRows = (nWasEnd - nSame) + (nNowEnd - nSame) + std::max(nWasAfter, nNowAfter) - nAfter;
    if (nRows > kMaxRowsOneByOne || !std::ranges::equal(was.subspan(nWasEnd, nAfter), now.subspan(nNowEnd, nAfter)))
        return false;
    ReplaceRows(static_cast<int>(nSame), static_cast<int>(nWasEnd - nSame), now.subspan(nSame, nNowEnd - nSame));
    // The end: rows that fell off it, or came into it.
    while (static_cast<size_t>(m_pList->topLevelItemCount()) > now.size())
        delete m_pList->takeTopLevelItem(m_pList->topLevelItemCount() - 1);
    const int nHave = m_pList->topLevelItemCount();
    ReplaceRows(nHave, 0, now.subspan(static_cast<size_t>(nHave)));
    return true;
}

void CIssuesDock::ReplaceRows(int nRow, int nCount, std::span<const CLevelIssues::SIssue> issues)
{
    const int nKept = std::min(nCount, static_cast<int>(issues.size()));
    for (int i = 0; i < nKept; ++i)
        SetTexts(m_pList->topLevelItem(nRow + i), issues[static_cast<size_t>(i)]);
    for (int i = nCount - 1; i >= nKept; --i)
        delete m_pList->takeTopLevelItem(nRow + i);
    QList<QTreeWidgetItem*> items;
    for (size_t i = static_cast<size_t>(nKept); i < issues.size(); ++i)
        items << NewItem(issues[i]);
    if (!items.isEmpty())
        m_pList->insertTopLevelItems(nRow + nKept, items);
}

bool CIssuesDock::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pList && pEvent->type() == QEvent::KeyPress && IsPickKey(static_cast<QKeyEvent*>(pEvent))) {
        OnPicked(m_pList->currentItem());
        return true;
    }
    return QDockWidget::eventFilter(pObject, pEvent);
}

const CLevelIssues::SIssue* CIssuesDock::PlacedIssue(QTreeWidgetItem* pItem) const
{
    const int nRow = pItem ? m_pList->indexOfTopLevelItem(pItem) : -1;
    if (!m_pDocument || nRow < 0 || static_cast<size_t>(nRow) >= m_vecShown.size())
        return nullptr;
    const CLevelIssues::SIssue& issue = m_vecShown[static_cast<size_t>(nRow)];
    return issue.nTile >= 0 ? &issue : nullptr;
}

void CIssuesDock::OnPicked(QTreeWidgetItem* pItem)
{
    // Like a row of the Objects dock: the keys stay with the list, the map scrolls only if it must.
    if (const CLevelIssues::SIssue* pIssue = PlacedIssue(pItem); pIssue && pIssue->nIndex >= 0) {
        Select({pIssue->nTile, pIssue->nIndex});
        m_pDocument->RequestShow({pIssue->nTile, pIssue->nIndex}, CQuarvexEditorDoc::EShow::Reveal);
    }
}

void CIssuesDock::Select(CObjectRef ref)
{
    m_pDocument->Selection().Set({ref});
    if (const QString why = m_pDocument->WhyNotSelectable(ref); !why.isEmpty())
        emit StatusMessage(why);
}

void CIssuesDock::OnActivated(QTreeWidgetItem* pItem)
{
    const CLevelIssues::SIssue* pIssue = PlacedIssue(pItem);
    if (!pIssue)
        return;
    if (pIssue->nIndex >= 0)
        Select({pIssue->nTile, pIssue->nIndex});
    m_pDocument->RequestShow({pIssue->nTile, pIssue->nIndex}, CQuarvexEditorDoc::EShow::GoTo);
}
