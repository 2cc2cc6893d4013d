#include "CWindowMenu.h"

#include "CChildFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

CWindowMenu::CWindowMenu(QMenu* pMenu, QMdiArea* pArea) : QObject(pMenu), m_pMenu(pMenu), m_pArea(pArea)
{
    connect(pMenu, &QMenu::aboutToShow, this, &CWindowMenu::Refill);
}

void CWindowMenu::Refill()
{
    for (QPointer<QAction>& pAction : m_vecWindowActions)
        delete pAction;
    m_vecWindowActions.clear();
    if (!m_pArea->subWindowList().isEmpty())
        m_vecWindowActions.emplace_back(m_pMenu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* pWindow : m_pArea->subWindowList()) {
        const auto* pFrame = qobject_cast<CChildFrame*>(pWindow);
        QString title = pFrame ? pFrame->DisplayTitle() : pWindow->windowTitle();
        // Ampersands of a file's name are its own, not keyboard letters.
        title.replace('&', "&&");
        ++n;
        // The first nine answer their number; more windows than that are rare enough to go without.
        QAction* pAction =
            m_pMenu->addAction(n <= 9 ? QString("&%1 %2").arg(n).arg(title) : QString("%1 %2").arg(n).arg(title));
        pAction->setCheckable(true);
        pAction->setChecked(pWindow == m_pArea->activeSubWindow());
        connect(pAction, &QAction::triggered, pWindow, [this, pWindow] { m_pArea->setActiveSubWindow(pWindow); });
        m_vecWindowActions.emplace_back(pAction);
    }
}
