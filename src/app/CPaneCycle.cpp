/*
 * Treats the map view and the docks as one ring of numbered panes: 0 is the view and i + 1 is the
 * dock at index i. Current() turns the focused widget into such a number, Move() steps from it,
 * and Focus() tries a pane and reports whether it took the keyboard. The view is asked for through
 * a callback each time, as the active map window can change.
 */
#include "CPaneCycle.h"

#include <QApplication>
#include <QDockWidget>
#include <QShortcut>

namespace {

bool TakesKeyboard(const QWidget* p)
{
    // Qt::StrongFocus contains the TabFocus bit and passes; a widget that takes focus by click
    // alone does not.
    return p && (p->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && p->isVisible() && p->isEnabled();
}

} // namespace

CPaneCycle::CPaneCycle(std::function<QWidget*()> view, std::vector<SPane> panes, QObject* pParent)
    : QObject(pParent), m_view(std::move(view)), m_vecPanes(std::move(panes))
{
    for (const SPane& pane : m_vecPanes) {
        // Only while the keyboard is in this dock, so that the docks' keys never meet.
        auto* pEscape =
            new QShortcut(QKeySequence(Qt::Key_Escape), pane.pDock, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(pEscape, &QShortcut::activated, this, &CPaneCycle::BackToView);
    }
}

void CPaneCycle::Next()
{
    Move(1);
}

void CPaneCycle::Previous()
{
    Move(-1);
}

bool CPaneCycle::Enter(QDockWidget* pDock)
{
    for (size_t i = 0; i < m_vecPanes.size(); ++i) {
        if (m_vecPanes[i].pDock == pDock)
            return Focus(static_cast<int>(i) + 1);
    }
    return false;
}

void CPaneCycle::BackToView()
{
    Focus(0);
}

int CPaneCycle::Current() const
{
    const QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus)
        return -1;
    const QWidget* pView = m_view();
    if (pView && (pFocus == pView || pView->isAncestorOf(pFocus)))
        return 0;
    for (size_t i = 0; i < m_vecPanes.size(); ++i) {
        if (m_vecPanes[i].pDock->isAncestorOf(pFocus))
            return static_cast<int>(i) + 1;
    }
    return -1;
}

void CPaneCycle::Move(int nStep)
{
    const int nPanes = static_cast<int>(m_vecPanes.size()) + 1;
    // From outside every pane, forwards starts with the view and backwards with the last dock.
    int nCurrent = Current();
    // With three docks there are four panes: forwards from 3 gives 4 % 4 = 0, the view, and
    // backwards from 0 gives 3, the last dock.
    if (nCurrent < 0)
        nCurrent = nStep > 0 ? nPanes - 1 : 0;
    for (int n = 1; n < nPanes; ++n) {
        // In C++ -1 % 4 is -1, so the count is added and the remainder taken again. A pane that
        // refuses the keyboard is passed over.
        if (Focus(((nCurrent + n * nStep) % nPanes + nPanes) % nPanes))
            return;
    }
}

bool CPaneCycle::Focus(int nPane)
{
    if (nPane == 0) {
        QWidget* pView = m_view();
        // With no map window the view is null, which TakesKeyboard answers with false.
        if (!TakesKeyboard(pView))
            return false;
        pView->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const SPane& pane = m_vecPanes[static_cast<size_t>(nPane - 1)];
    if (pane.pDock->isHidden())
        return false;
    // A dock behind another's tab comes to the front.
    pane.pDock->raise();
    QWidget* pControl = Control(pane);
    if (!pControl)
        return false;
    pControl->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidget* CPaneCycle::Control(const SPane& pane) const
{
    // The pane's own choice counts only if it can take the keyboard now; a disabled or hidden one
    // falls through to the search.
    if (QWidget* p = pane.firstControl ? pane.firstControl() : nullptr; TakesKeyboard(p))
        return p;
    // Else the first control of the dock that takes the keyboard, in its Tab order.
    QWidget* pBody = pane.pDock->widget();
    // The focus chain is a ring through the whole window, so widgets outside the dock's body are
    // filtered out and the walk ends on returning to the body. A widget with a focus proxy is
    // skipped, since it would hand the focus on.
    for (QWidget* p = pBody; p; p = p->nextInFocusChain()) {
        if (pBody && (p == pBody || pBody->isAncestorOf(p)) && TakesKeyboard(p) && !p->focusProxy())
            return p;
        if (p->nextInFocusChain() == pBody)
            break;
    }
    return nullptr;
}
