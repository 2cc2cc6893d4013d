/*
 * Checks the shortcuts dialog against the sources it lists: the frame's actions, the map view's
 * key table and the keys of the map windows. Each case opens the dialog through its Help action
 * and reads the tree, where top-level items are groups and their children hold a command and its
 * keys. Opening it again must reuse the one dialog and read the shortcuts afresh. One case leaves
 * the list aside and sends every key of the view's table to a real view, so that the table cannot
 * promise what the view does not do.
 */
#include "app/CKeyboardShortcutsDlg.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"
#include "view/CViewKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <map>

using namespace CommandIds;

namespace {

class KeyboardShortcuts : public CEditorFixture {
protected:
    // Gives the dialog only if the frame has exactly one and it is visible. Calling it twice
    // therefore also proves that the second request did not build another.
    CKeyboardShortcutsDlg* Open()
    {
        m_pFrame->Action(kHelpKeyboardShortcuts)->trigger();
        const QList<CKeyboardShortcutsDlg*> dialogs = m_pFrame->findChildren<CKeyboardShortcutsDlg*>();
        return dialogs.size() == 1 && dialogs.front()->isVisible() ? dialogs.front() : nullptr;
    }

    // Each row's command and keys, by group; bVisible: only the rows the filter leaves.
    static std::map<QString, std::map<QString, QString>> Rows(CKeyboardShortcutsDlg* pDialog, bool bVisible = false)
    {
        // The inner map is keyed by command, so two rows of one group with the same text merge
        // into one. A test that counts duplicates has to read the tree itself. A group with no row
        // left by the filter gets no entry at all.
        std::map<QString, std::map<QString, QString>> rows;
        QTreeWidget* pTree = pDialog->Tree();
        for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* pGroup = pTree->topLevelItem(i);
            for (int j = 0; j < pGroup->childCount(); ++j) {
                const QTreeWidgetItem* pRow = pGroup->child(j);
                if (!bVisible || (!pRow->isHidden() && !pGroup->isHidden()))
                    rows[pGroup->text(0)][pRow->text(0)] = pRow->text(1);
            }
        }
        return rows;
    }

    // Joins all keys of an action the way the dialog does, in the platform's notation, so the
    // result can be compared with the keys column.
    static QString Native(const QList<QKeySequence>& keys)
    {
        QStringList texts;
        for (const QKeySequence& key : keys)
            texts << key.toString(QKeySequence::NativeText);
        return texts.join("; ");
    }
};

} // namespace

TEST_F(KeyboardShortcuts, EveryActionWithAKeyIsListedWithAllItsKeys)
{
    ASSERT_NE(NewView(3), nullptr); // a map window brings actions of its own
    // Keys added after the menus were built, one in a menu and one only on the window.
    QMenu* pMap = m_pFrame->menuBar()->actions()[2]->menu();
    // A submenu adds a level to the path, and the ampersands that mark access keys must not show:
    // "Re&number Tiles..." under "&Tools" is listed as "Map > Tools > Renumber Tiles...".
    QMenu* pSub = pMap->addMenu("&Tools");
    auto* pInMenu = new QAction("Re&number Tiles...", pSub);
    pInMenu->setShortcuts({QKeySequence("Ctrl+Alt+N"), QKeySequence("F9")});
    pSub->addAction(pInMenu);
    auto* pOnWindow = new QAction("Toggle &Grid", m_pFrame.get());
    pOnWindow->setShortcut(QKeySequence("Ctrl+Alt+G"));
    // In no menu, so it has no path and belongs under the group for other keys.
    m_pFrame->addAction(pOnWindow);

    CKeyboardShortcutsDlg* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    const auto rows = Rows(pDialog);
    // All groups in one map, as an action does not tell which group its row went to. The search
    // below then starts from the frame's real actions, so one that the dialog overlooks fails the
    // test.
    std::map<QString, QString> all;
    for (const auto& [group, groupRows] : rows)
        all.insert(groupRows.begin(), groupRows.end());
    for (QAction* pAction : m_pFrame->findChildren<QAction*>()) {
        if (pAction->shortcuts().isEmpty())
            continue;
        const QString text = CKeyboardShortcutsDlg::PlainText(pAction->text());
        // The row may begin with a menu path that the action's own text lacks, so only the end is
        // compared. The keys must match as a whole, or a row missing its second key would pass.
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto& row) {
            return row.first.endsWith(text) && row.second == Native(pAction->shortcuts());
        });
        EXPECT_NE(it, all.end()) << text.toStdString() << " " << Native(pAction->shortcuts()).toStdString();
    }
    // By menu, with the menu's path and the action's text as a menu shows them.
    EXPECT_EQ(rows.at("Map").at("Map > Tools > Renumber Tiles..."), "Ctrl+Alt+N; F9");
    EXPECT_EQ(rows.at("Edit").at("Edit > Undo"), "Ctrl+Z; Alt+Backspace");
    EXPECT_EQ(rows.at("Help").at("Help > User Guide"), "F1");
    EXPECT_EQ(rows.at(CKeyboardShortcutsDlg::kOtherGroup).at("Toggle Grid"), "Ctrl+Alt+G");
    EXPECT_EQ(rows.at(CKeyboardShortcutsDlg::kOtherGroup).at("Open"), "Ctrl+O");
    // The map view's own keys, from its table.
    const auto& viewRows = rows.at(CKeyboardShortcutsDlg::kViewGroup);
    // The rows are keyed by text, so equal sizes also show that no two entries of the view's table
    // share a description.
    EXPECT_EQ(viewRows.size(), CViewKeys::All().size());
    for (const CViewKeys::SKey& key : CViewKeys::All())
        EXPECT_EQ(viewRows.at(key.pszText), QKeySequence(key.combination).toString(QKeySequence::NativeText));
    EXPECT_EQ(viewRows.at("Scroll to the top of the map"), "Ctrl+Home");
}

TEST_F(KeyboardShortcuts, TheListIsReadAgainEachTimeItIsAskedFor)
{
    CKeyboardShortcutsDlg* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(Rows(pDialog).at("File").at("File > Save"), "Ctrl+S");
    // Changed while the dialog already exists, so rows kept from the first opening would still say
    // Ctrl+S.
    m_pFrame->Action(kFileSave)->setShortcut(QKeySequence("Ctrl+Alt+S"));
    m_pFrame->Action(kFileSaveAs)->setShortcuts({});
    ASSERT_EQ(Open(), pDialog); // one dialog, brought forward
    EXPECT_EQ(Rows(pDialog).at("File").at("File > Save"), "Ctrl+Alt+S");
    // An action left without keys loses its row and is not listed with an empty one.
    EXPECT_EQ(Rows(pDialog).at("File").count("File > Save As..."), 0u);
}

TEST_F(KeyboardShortcuts, TheFilterKeepsTheRowsWhoseCommandOrKeysMatch)
{
    CKeyboardShortcutsDlg* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    // The filter ignores case and looks at both columns: "ctrl+z" matches keys, "NUDGE" a command.
    // nRows counts the visible rows of all groups, so a filter that lets too much through fails as
    // well.
    const struct {
        const char* pszFilter;
        QString strGroup;
        QString strCommand;
        size_t nRows;
    } cases[] = {
        {"ctrl+z", "Edit", "Edit > Undo", 1},
        {"NUDGE", CKeyboardShortcutsDlg::kViewGroup, "Nudge the selected objects one pixel left", 8},
        {"help", "Help", "Help > User Guide", 1},
    };
    for (const auto& c : cases) {
        // Typing adds to what is in the box, so it has to be emptied before each case.
        pDialog->FilterBox()->clear();
        QTest::keyClicks(pDialog->FilterBox(), c.pszFilter);
        const auto rows = Rows(pDialog, true);
        size_t nRows = 0;
        for (const auto& [group, groupRows] : rows)
            nRows += groupRows.size();
        EXPECT_EQ(nRows, c.nRows) << c.pszFilter;
        EXPECT_TRUE(rows.count(c.strGroup) && rows.at(c.strGroup).count(c.strCommand)) << c.pszFilter;
    }
    pDialog->FilterBox()->clear();
    EXPECT_EQ(Rows(pDialog, true), Rows(pDialog));
}

// The table the list shows is what the view acts on: each key does what its row says, with or
// without another modifier held.
TEST_F(KeyboardShortcuts, TheMapViewDoesWhatItsTableSays)
{
    CQuarvexEditorView* pView = NewView(20);
    ASSERT_NE(pView, nullptr);
    QScrollBar* pBar = pView->verticalScrollBar();
    // A page is the viewport's height less one line step, so a strip of the old view stays in
    // sight, and never less than one line step in a very low window.
    const int nPage =
        std::max(CQuarvexEditorView::kLineStepY, pView->viewport()->height() - CQuarvexEditorView::kLineStepY);
    const int nStart = 3000;
    for (const CViewKeys::SKey& key : CViewKeys::All()) {
        // Alt is added to each combination in turn, to show that another modifier does not stop
        // the key or change its action.
        for (Qt::KeyboardModifiers extra : {Qt::NoModifier, Qt::AltModifier}) {
            SCOPED_TRACE(key.pszText);
            // Each pass places an object of its own, since the pass before may have moved or
            // deleted the last one. y 3750 is 150 into tile 10, which starts at 3600.
            CGameObject o;
            o.m_nTile = 10;
            o.m_cType = 'k';
            o.m_nSubtype = 1;
            o.m_nX = 400;
            o.m_nY = 3750;
            o.m_nWidth = o.m_nHeight = 20;
            pView->Document().PlaceObject(o);
            // Counted after the placing, so the new object is the last in its tile, at index
            // nObjects - 1. The pointer is taken after it too, because adding to the list can move
            // its elements.
            const size_t nObjects = pView->GameMap()->m_vecTiles[10].size();
            pView->SelectObjects({&pView->GameMap()->m_vecTiles[10].back()});
            pView->ScrollToPosition({0, nStart});
            const int nAll = pView->GameMap()->ObjectCount();
            bool bProperties = false;
            // Armed only for this action: with any other key no dialog opens to use up the answer.
            if (key.eAction == CViewKeys::EAction::Properties)
                AnswerNextDialog<CGameObjectPropertiesDialog>([&bProperties](CGameObjectPropertiesDialog* p) {
                    bProperties = true;
                    p->reject();
                });
            // Sent to the view directly, so the result does not depend on which window has the
            // focus.
            QKeyEvent event(QEvent::KeyPress, key.combination.key(), key.combination.keyboardModifiers() | extra);
            QApplication::sendEvent(pView, &event);

            const std::vector<CGameObject*> selected = pView->SelectedObjects();
            switch (key.eAction) {
            case CViewKeys::EAction::Nudge: // one pixel too, with the grid off
            case CViewKeys::EAction::NudgePixel:
                ASSERT_EQ(selected.size(), 1u);
                EXPECT_EQ(QPoint(selected[0]->m_nX, selected[0]->m_nY), QPoint(400, 3750) + key.ptStep);
                break;
            case CViewKeys::EAction::Delete:
                EXPECT_TRUE(selected.empty());
                EXPECT_EQ(pView->GameMap()->m_vecTiles[10].size(), nObjects - 1);
                break;
            case CViewKeys::EAction::ScrollPageUp: EXPECT_EQ(pBar->value(), nStart - nPage); break;
            case CViewKeys::EAction::ScrollPageDown: EXPECT_EQ(pBar->value(), nStart + nPage); break;
            case CViewKeys::EAction::ScrollToTop: EXPECT_EQ(pBar->value(), 0); break;
            case CViewKeys::EAction::ScrollToBottom: EXPECT_EQ(pBar->value(), pBar->maximum()); break;
            case CViewKeys::EAction::SelectNext: // round the end of the map, to tile 10's first
                ASSERT_EQ(selected.size(), 1u);
                EXPECT_EQ(selected[0], &pView->GameMap()->m_vecTiles[10].front());
                break;
            case CViewKeys::EAction::SelectPrevious:
                ASSERT_EQ(selected.size(), 1u);
                // Needs a second object in tile 10, which earlier passes leave behind. With 4
                // objects the selection goes from index 3 to index 2.
                EXPECT_EQ(selected[0], &pView->GameMap()->m_vecTiles[10][nObjects - 2]);
                break;
            case CViewKeys::EAction::PlaceItem:
                EXPECT_EQ(pView->GameMap()->ObjectCount(), nAll + 1);
                ASSERT_EQ(selected.size(), 1u);
                EXPECT_EQ(pView->Document().UndoStack().undoText(), "Place");
                // Starts the next pass at once: the selection is now the newly placed object, so
                // the check after the switch, that the object at y 3750 is still selected, does
                // not apply.
                continue;
            case CViewKeys::EAction::Properties: EXPECT_TRUE(bProperties); break;
            }
            // Nudging may change y and deleting empties the selection, so these actions are left
            // out of the common check below.
            if (key.eAction != CViewKeys::EAction::Nudge && key.eAction != CViewKeys::EAction::NudgePixel &&
                key.eAction != CViewKeys::EAction::Delete) {
                ASSERT_EQ(selected.size(), 1u); // scrolling leaves the objects alone
                EXPECT_EQ(selected[0]->m_nY, 3750);
            }
        }
    }
    // Home and End need Ctrl: alone they do nothing.
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
        // Back to the middle of the map, where a jump to either end would show.
        pView->ScrollToPosition({0, nStart});
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(pView, &event);
        EXPECT_EQ(pBar->value(), nStart);
    }
}

// Every map window has the same window menu (Close, Ctrl+W): listed once however many are open,
// beside the keys the window area takes itself.
TEST_F(KeyboardShortcuts, MapWindowKeysAreListedOnce)
{
    ASSERT_NE(NewView(3), nullptr);
    ASSERT_NE(NewView(3), nullptr);
    CKeyboardShortcutsDlg* pDialog = Open();
    ASSERT_NE(pDialog, nullptr);
    // Read from the tree itself, because Rows() would merge two "Close" rows of one group and hide
    // the very duplicate looked for.
    QStringList commands;
    QTreeWidget* pTree = pDialog->Tree();
    for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
        for (int j = 0; j < pTree->topLevelItem(i)->childCount(); ++j)
            commands << pTree->topLevelItem(i)->child(j)->text(0);
    }
    EXPECT_EQ(commands.count("Close"), 1) << commands.join(", ").toStdString();
    // operator[] gives an empty map when the group is missing, so the assertion below reports it,
    // where at() would throw.
    const auto windows = Rows(pDialog)[CKeyboardShortcutsDlg::kMapWindowsGroup];
    ASSERT_TRUE(windows.count("Close"));
    // Looks for Ctrl+W within the text, as the row may hold further keys for the same command.
    EXPECT_TRUE(windows.at("Close").contains(QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText)));
    EXPECT_EQ(windows.count("Next map window"), 1u);
    EXPECT_EQ(windows.count("Previous map window"), 1u);
}

// Typing looks a key up at once, the first time and every time after.
TEST_F(KeyboardShortcuts, TypingGoesToTheFilter)
{
    m_pFrame->show();
    for (const char* text : {"paste", "undo"}) {
        CKeyboardShortcutsDlg* pDialog = Open();
        ASSERT_NE(pDialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(pDialog));
        // The keys go to whichever widget has the focus and not to the filter box by name, so this
        // fails unless opening the dialog put the focus there.
        QTest::keyClicks(QApplication::focusWidget(), text);
        // An exact match: on the second pass "undo" must stand alone, so the "paste" typed before
        // may not remain in the box.
        EXPECT_EQ(pDialog->FilterBox()->text(), text);
        pDialog->close();
    }
}
