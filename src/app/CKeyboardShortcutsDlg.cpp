/*
 * Fills a two-column tree with commands and their keys, and hides the rows that do not match the
 * filter text. Refill walks the menu bar through AddMenu, adds the map view's table, then sweeps
 * up the window's other actions; AddRow puts each row under its group, which Group finds or makes.
 * The list of actions met in the menus is carried into the sweep, so the menus must come first.
 * ApplyFilter runs after a fill and when the text changes, and it only hides rows, so an empty
 * filter brings them all back.
 */
#include "CKeyboardShortcutsDlg.h"

#include "view/CViewKeys.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Keys(const QList<QKeySequence>& keys)
{
    // An action with several keys gets one string, joined by "; ": Undo's two give "Ctrl+Z;
    // Alt+Backspace" where the platform writes keys that way.
    return QKeySequence::listToString(keys, QKeySequence::NativeText);
}

// Climbs the parent chain from the object itself; a null object, or a chain without a
// QMdiSubWindow, gives false.
bool InMapWindow(const QObject* pObject)
{
    for (; pObject; pObject = pObject->parent()) {
        if (qobject_cast<const QMdiSubWindow*>(pObject))
            return true;
    }
    return false;
}

} // namespace

const QString CKeyboardShortcutsDlg::kViewGroup = "Map View";
const QString CKeyboardShortcutsDlg::kOtherGroup = "Other";
const QString CKeyboardShortcutsDlg::kMapWindowsGroup = "Map Windows";

CKeyboardShortcutsDlg::CKeyboardShortcutsDlg(QMainWindow* pWindow)
    : QDialog(pWindow), m_pWindow(pWindow), m_pTree(new QTreeWidget(this)), m_pFilter(new QLineEdit(this))
{
    setWindowTitle("Keyboard Shortcuts");
    m_pFilter->setObjectName("ShortcutFilter");
    m_pFilter->setPlaceholderText("Filter by command or key");
    m_pFilter->setClearButtonEnabled(true);
    m_pFilter->setAccessibleName("Filter shortcuts");
    m_pTree->setObjectName("ShortcutTree");
    m_pTree->setAccessibleName("Keyboard shortcuts");
    m_pTree->setHeaderLabels({"Command", "Keys"});
    m_pTree->setRootIsDecorated(false);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A tree's header stretches its last section by default, which would override the fit to
    // contents set for the keys column.
    m_pTree->header()->setStretchLastSection(false);
    m_pTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* pNote = new QLabel("The map view's keys do the same with Shift, Ctrl or Alt held as well, unless the "
                             "list names the key with it or a command above takes that key.",
                             this);
    pNote->setWordWrap(true);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so the box emits rejected and never accepted.
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pFilter, &QLineEdit::textChanged, this, &CKeyboardShortcutsDlg::ApplyFilter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pFilter);
    pLayout->addWidget(m_pTree);
    pLayout->addWidget(pNote);
    pLayout->addWidget(pButtons);
    resize(600, 560);
    // Last, because it fills the tree and reads the filter box.
    Refill();
}

void CKeyboardShortcutsDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Typing looks a key up at once, in the whole list again.
    m_pFilter->clear();
    m_pFilter->setFocus();
}

QString CKeyboardShortcutsDlg::PlainText(const QString& strText)
{
    const QString text = strText.section('\t', 0, 0);
    QString plain;
    // "&Open Game Map...\tCtrl-O" has lost its tab and key by now and becomes "Open Game Map...";
    // "A && B" becomes "A & B". An '&' at the very end marks nothing and is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i; // "&&" stands for one '&'
        plain += text[i];
    }
    return plain.trimmed();
}

void CKeyboardShortcutsDlg::Refill()
{
    m_pTree->clear();
    // Actions already shown under a menu; the sweep below skips them.
    QList<QAction*> listed;
    for (const QAction* pMenuAction : m_pWindow->menuBar()->actions()) {
        if (const QMenu* pMenu = pMenuAction->menu()) {
            const QString group = PlainText(pMenuAction->text());
            AddMenu(group, group, pMenu, listed);
        }
    }
    for (const CViewKeys::SKey& key : CViewKeys::All())
        AddRow(kViewGroup, key.pszText, QKeySequence(key.combination).toString(QKeySequence::NativeText));
    // Keys without a menu item (the tool bar's Open, keys that are only taken), and whatever else
    // the window holds, so that nothing with a key is left out.
    // Each map window's own menu (Close, Ctrl+W) is the same in every window: listed once.
    QSet<QString> rows;
    // The search is recursive, so it also reaches actions that belong to the map windows.
    for (QAction* pAction : m_pWindow->findChildren<QAction*>()) {
        if (pAction->shortcuts().isEmpty() || listed.contains(pAction))
            continue;
        const QString group = InMapWindow(pAction) ? kMapWindowsGroup : kOtherGroup;
        const QString text = PlainText(pAction->text());
        const QString keys = Keys(pAction->shortcuts());
        // PlainText cuts at the first tab, so text holds none, and neither group name begins with
        // the other: different rows cannot make the same string.
        if (!rows.contains(group + text + '\t' + keys)) {
            rows << group + text + '\t' + keys;
            AddRow(group, text.isEmpty() ? "(no command)" : text, keys);
        }
    }
    // The map window area takes these itself, with no action to read them from.
    if (m_pWindow->findChild<QMdiArea*>()) {
        AddRow(kMapWindowsGroup, "Next map window",
               QKeySequence(Qt::CTRL | Qt::Key_Tab).toString(QKeySequence::NativeText));
        AddRow(kMapWindowsGroup, "Previous map window",
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab).toString(QKeySequence::NativeText));
    }
    m_pTree->expandAll();
    // New rows start visible, so a filter still in the box has to be applied to them again.
    ApplyFilter(m_pFilter->text());
}

// Recurses with a growing path but the same group: Align Left is listed under Map as "Map > Align
// > Align Left". An action found in two menus keeps its first place only.
void CKeyboardShortcutsDlg::AddMenu(const QString& strGroup, const QString& strPath, const QMenu* pMenu,
                                    QList<QAction*>& listed)
{
    for (QAction* pAction : pMenu->actions()) {
        const QString path = strPath + " > " + PlainText(pAction->text());
        if (const QMenu* pSubMenu = pAction->menu()) {
            AddMenu(strGroup, path, pSubMenu, listed);
        } else if (!pAction->shortcuts().isEmpty() && !listed.contains(pAction)) {
            listed << pAction;
            AddRow(strGroup, path, Keys(pAction->shortcuts()));
        }
    }
}

// Groups are made on demand, so they stand in the order of their first rows, and a menu without
// any keys gets no heading.
QTreeWidgetItem* CKeyboardShortcutsDlg::Group(const QString& strName)
{
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        if (m_pTree->topLevelItem(i)->text(0) == strName)
            return m_pTree->topLevelItem(i);
    }
    auto* pGroup = new QTreeWidgetItem(m_pTree, {strName});
    QFont font = pGroup->font(0);
    font.setBold(true);
    pGroup->setFont(0, font);
    // Has an effect only on an item that is already in a tree, as this one is through its
    // constructor.
    pGroup->setFirstColumnSpanned(true);
    return pGroup;
}

void CKeyboardShortcutsDlg::AddRow(const QString& strGroup, const QString& strCommand, const QString& strKeys)
{
    // The group owns the new row, and clearing the tree deletes both.
    new QTreeWidgetItem(Group(strGroup), {strCommand, strKeys});
}

void CKeyboardShortcutsDlg::ApplyFilter(const QString& strFilter)
{
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* pGroup = m_pTree->topLevelItem(i);
        // A match on the group's name shows all its rows: "other" lists the whole Other group,
        // though its rows need not hold that word. An empty filter matches everything.
        const bool bGroupMatches = pGroup->text(0).contains(strFilter, Qt::CaseInsensitive);
        bool bAny = false;
        for (int j = 0; j < pGroup->childCount(); ++j) {
            QTreeWidgetItem* pRow = pGroup->child(j);
            const bool bShow = bGroupMatches || pRow->text(0).contains(strFilter, Qt::CaseInsensitive) ||
                               pRow->text(1).contains(strFilter, Qt::CaseInsensitive);
            pRow->setHidden(!bShow);
            bAny |= bShow;
        }
        // A heading goes when none of its rows is left.
        pGroup->setHidden(!bAny);
    }
}
