/*
 * Gives each subwindow its geometry by gathering the top-left corners already taken and passing
 * them to CMapWindowPlacement, which works out the rectangle. Placing, starting, cascading and
 * bringing inside all end in PlaceAmong, where IsArranged leaves tabbed, maximised and minimised
 * windows alone. Resizes of the viewport come in through an event filter and go to Refit. Until
 * Start() has run, Place() and the filter do nothing.
 */
#include "CMapWindowArranger.h"

#include "CMapWindowPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include <vector>

CMapWindowArranger::CMapWindowArranger(QMdiArea* pArea) : QObject(pArea), m_pArea(pArea), m_pViewport(pArea->viewport())
{
    m_pViewport->installEventFilter(this);
}

CMapWindowArranger::~CMapWindowArranger()
{
    // Gone first when the area goes: its children go after it has stopped being one.
    if (m_pViewport)
        m_pViewport->removeEventFilter(this);
}

void CMapWindowArranger::Place(QMdiSubWindow* pWindow)
{
    if (!m_bStarted)
        return;
    QList<QPoint> taken;
    for (QMdiSubWindow* pOther : m_pArea->subWindowList()) {
        // A window just added is already in the list, and its own corner must not count as taken.
        if (pOther != pWindow && IsArranged(pOther))
            taken << pOther->pos();
    }
    PlaceAmong(pWindow, taken);
}

void CMapWindowArranger::Start()
{
    m_bStarted = true;
    // The list grows as the loop runs: in a roomy area the first window goes to (0, 0) and the
    // second to (28, 28).
    QList<QPoint> taken;
    for (QMdiSubWindow* pWindow : m_pArea->subWindowList()) {
        PlaceAmong(pWindow, taken);
        taken << pWindow->pos();
    }
}

void CMapWindowArranger::Cascade()
{
    // Qt's own cascade gives each window its size hint, which a narrow area does not hold.
    QList<QPoint> taken;
    // The topmost window comes last in this order, so it gets the last step and stays in front of
    // the others.
    for (QMdiSubWindow* pWindow : m_pArea->subWindowList(QMdiArea::StackingOrder)) {
        // PlaceAmong would skip a window in either state.
        if (pWindow->isMaximized() || pWindow->isMinimized())
            pWindow->showNormal();
        PlaceAmong(pWindow, taken);
        taken << pWindow->pos();
    }
}

void CMapWindowArranger::BringInside()
{
    const QRect area = m_pViewport->rect();
    QList<QPoint> taken;
    std::vector<QMdiSubWindow*> outside;
    // The corners of all windows that stay are gathered before any other is moved, or a moved one
    // could land on the corner of a window later in the list.
    for (QMdiSubWindow* pWindow : m_pArea->subWindowList()) {
        if (!IsArranged(pWindow))
            continue;
        if (area.contains(pWindow->geometry()))
            taken << pWindow->pos();
        else
            outside.push_back(pWindow);
    }
    for (QMdiSubWindow* pWindow : outside) {
        PlaceAmong(pWindow, taken);
        taken << pWindow->pos();
    }
}

bool CMapWindowArranger::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Resize && pWatched == m_pViewport && m_bStarted) {
        const auto* pResize = static_cast<QResizeEvent*>(pEvent);
        Refit(pResize->oldSize(), pResize->size());
    }
    return QObject::eventFilter(pWatched, pEvent);
}

void CMapWindowArranger::PlaceAmong(QMdiSubWindow* pWindow, const QList<QPoint>& taken)
{
    if (IsArranged(pWindow))
        pWindow->setGeometry(CMapWindowPlacement::PlaceNew(m_pViewport->size(), pWindow->sizeHint().width(), taken));
}

bool CMapWindowArranger::IsArranged(const QMdiSubWindow* pWindow) const
{
    // Tabs fill the area by themselves; a maximised or minimised window keeps its state.
    return m_pArea->viewMode() == QMdiArea::SubWindowView && !pWindow->isMaximized() && !pWindow->isMinimized();
}

void CMapWindowArranger::Refit(const QSize& oldArea, const QSize& newArea)
{
    // Against an old width of 0, a window at x 0 would count as reaching the right edge and be
    // widened.
    if (!oldArea.isValid() || oldArea.isEmpty())
        return;
    for (QMdiSubWindow* pWindow : m_pArea->subWindowList()) {
        if (IsArranged(pWindow))
            pWindow->setGeometry(
                CMapWindowPlacement::Refit(pWindow->geometry(), oldArea, newArea, pWindow->sizeHint().width()));
    }
}
