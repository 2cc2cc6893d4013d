/*
 * Builds two submenus with a checkable item for each kind of object, one to show or hide kinds and
 * one to lock them. An item changes the current document's Kinds(), whose Changed signal is
 * connected to Refresh, which sets ticks, enabled states and summary from the document.
 * SetDocument moves that connection to another document, or to none. Both action vectors follow
 * the order of CObjectKind::All(), and Refresh relies on it.
 */
#include "CKindsMenu.h"

#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

using namespace CommandIds;

namespace {

// The kinds' names begin with letters of their own: each is its item's key in the menu.
QString MenuText(const CObjectKind& kind)
{
    return "&" + QString::fromLatin1(kind.strPlural);
}

} // namespace

CKindsMenu::CKindsMenu(QMenu* pMenu) : QObject(pMenu)
{
    QMenu* pShow = pMenu->addMenu("Show &Kinds");
    m_vecShow = AddKinds(pShow, kShowKind, "Ctrl+%1", false);
    pShow->addSeparator();
    m_pShowAll = pShow->addAction("Show &All Kinds");
    m_pShowAll->setData(kShowAllKinds);
    m_pShowAll->setShortcut(QKeySequence("Ctrl+0"));
    m_pShowAll->setStatusTip("Show every kind of object in this map window.");
    connect(m_pShowAll, &QAction::triggered, this, [this] {
        if (!m_pDocument)
            return;
        m_pDocument->Kinds().ShowAll();
        emit StatusMessage("Every kind is shown.");
    });

    QMenu* pLock = pMenu->addMenu("&Lock Kinds");
    m_vecLock = AddKinds(pLock, kLockKind, "Ctrl+Alt+%1", true);
    pLock->addSeparator();
    m_pUnlockAll = pLock->addAction("&Unlock All Kinds");
    m_pUnlockAll->setData(kUnlockAllKinds);
    m_pUnlockAll->setShortcut(QKeySequence("Ctrl+Alt+0"));
    m_pUnlockAll->setStatusTip("Let every kind of object be picked again in this map window.");
    connect(m_pUnlockAll, &QAction::triggered, this, [this] {
        if (!m_pDocument)
            return;
        m_pDocument->Kinds().UnlockAll();
        emit StatusMessage("Every kind is unlocked.");
    });
    // Needs both vectors and both "all" items, so it comes after they are set.
    Refresh();
}

std::vector<QAction*> CKindsMenu::AddKinds(QMenu* pMenu, int nFirstCommand, const QString& strKeys, bool bLock)
{
    std::vector<QAction*> actions;
    const auto kinds = CObjectKind::All();
    for (size_t i = 0; i < kinds.size(); ++i) {
        QAction* pAction = pMenu->addAction(MenuText(kinds[i]));
        // Command ids and keys count up together: the third kind, i = 2, gets nFirstCommand + 2
        // and, in the Show menu, Ctrl+3. Single digits leave room for nine kinds, as 0 belongs to
        // the "all" item.
        pAction->setData(nFirstCommand + static_cast<int>(i));
        pAction->setCheckable(true);
        pAction->setShortcut(QKeySequence(strKeys.arg(i + 1)));
        const QString plural = QString::fromLatin1(kinds[i].strPlural);
        pAction->setStatusTip(bLock ? QString("Lock %1 against clicks and bands in this map window.").arg(plural)
                                    : QString("Show or hide %1 in this map window.").arg(plural));
        const char cLetter = kinds[i].cLetter;
        // triggered comes from a click or key but not from setChecked, so the ticks Refresh sets
        // are not written back to the document. bChecked is the state after the click.
        connect(pAction, &QAction::triggered, this, [this, cLetter, bLock, plural](bool bChecked) {
            if (!m_pDocument)
                return;
            if (bLock)
                m_pDocument->Kinds().SetLocked(cLetter, bChecked);
            else
                m_pDocument->Kinds().SetShown(cLetter, bChecked);
            // A key pressed in the map: what it did, for those who do not see the menu's tick.
            const char* pszDone = bLock ? (bChecked ? "locked" : "unlocked") : (bChecked ? "shown" : "hidden");
            emit StatusMessage(QString("%1 %2.").arg(plural, pszDone));
        });
        actions.push_back(pAction);
    }
    return actions;
}

void CKindsMenu::SetDocument(CQuarvexEditorDoc* pDocument)
{
    // The same document again must not be connected a second time.
    if (pDocument == m_pDocument)
        return;
    // Otherwise the previous document's changes would still call Refresh. With no connection made
    // yet, this does nothing.
    disconnect(m_kindsConnection);
    m_pDocument = pDocument;
    if (pDocument)
        m_kindsConnection = connect(&pDocument->Kinds(), &CKindStates::Changed, this, &CKindsMenu::Refresh);
    Refresh();
}

void CKindsMenu::Refresh()
{
    const auto kinds = CObjectKind::All();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Without a document every kind is ticked as shown and none as locked, and the items are
        // greyed.
        m_vecShow[i]->setChecked(!m_pDocument || m_pDocument->Kinds().IsShown(kinds[i].cLetter));
        m_vecLock[i]->setChecked(m_pDocument && m_pDocument->Kinds().IsLocked(kinds[i].cLetter));
        m_vecShow[i]->setEnabled(m_pDocument != nullptr);
        m_vecLock[i]->setEnabled(m_pDocument != nullptr);
    }
    // Enabled only while there is something to show again; a disabled action does not answer to
    // its key either.
    m_pShowAll->setEnabled(m_pDocument && !m_pDocument->Kinds().Hidden().IsEmpty());
    m_pUnlockAll->setEnabled(m_pDocument && !m_pDocument->Kinds().Locked().IsEmpty());
    emit SummaryChanged(m_pDocument ? m_pDocument->Kinds().Summary() : QString());
}
