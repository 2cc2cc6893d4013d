// The objects dock: every object in map order, kept up to date, and one selection with the map.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "docks/CObjectTableModel.h"
#include "docks/CObjectsDock.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {

class ObjectsDock : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(50);
        ASSERT_NE(m_pView, nullptr);
        m_pDock = m_pFrame->findChild<CObjectsDock*>();
        ASSERT_NE(m_pDock, nullptr);
        m_pModel = m_pDock->Model();
        // Placed out of map order on purpose: the table lists them by tile.
        Place('e', 3, 30, 100, 50);
        Place('k', 1, 2, 10, 10);
        Place('g', 1, 2, 300, 10);
        Place('d', 2, 40, 10, 10);
    }
    void Place(char cType, int nSubtype, int nTile, int x, int yInTile)
    {
        CGameObject o = PicturedObject(m_pView->ImageStore(), cType, nSubtype, nTile, x, yInTile);
        o.m_nWidth = o.m_nHeight = 20;
        m_pView->Document().PlaceObject(o);
    }
    // The table as "tile/x/y/type" rows.
    QStringList Rows() const
    {
        QStringList rows;
        for (int r = 0; r < m_pModel->rowCount(); ++r) {
            QStringList cells;
            for (int c :
                 {CObjectTableModel::kTile, CObjectTableModel::kX, CObjectTableModel::kY, CObjectTableModel::kType})
                cells << m_pModel->index(r, c).data().toString();
            rows << cells.join('/');
        }
        return rows;
    }

    // The Type column, row by row.
    QStringList Types() const
    {
        QStringList types;
        for (int r = 0; r < m_pModel->rowCount(); ++r)
            types << m_pModel->index(r, CObjectTableModel::kType).data().toString();
        return types;
    }

    CQuarvexEditorView* m_pView = nullptr;
    CObjectsDock* m_pDock = nullptr;
    CObjectTableModel* m_pModel = nullptr;
};

} // namespace

TEST_F(ObjectsDock, TheTableFollowsEveryEditAndItsUndo)
{
    EXPECT_EQ(Rows(), (QStringList{"2/10/10/k.1", "2/300/10/g.1", "30/100/50/e.3", "40/10/10/d.2"}));
    EXPECT_EQ(m_pModel->index(0, CObjectTableModel::kPicture).data().toString(), "key_a");
    m_pView->Selection().Set({{2, 1}});
    m_pFrame->Action(CommandIds::kEditClear)->trigger();
    EXPECT_EQ(Rows(), (QStringList{"2/10/10/k.1", "30/100/50/e.3", "40/10/10/d.2"}));
    Place('e', 3, 1, 5, 5); // rows before the others
    EXPECT_EQ(Rows().front(), "1/5/5/e.3");
    m_pView->Selection().Set({{30, 0}});
    m_pFrame->Action(CommandIds::kEditDuplicate)->trigger();
    EXPECT_EQ(Rows().size(), 5);
    EXPECT_EQ(Rows()[3], "30/120/70/e.3");
    m_pView->Document().UndoStack().undo();
    m_pView->Document().UndoStack().undo();
    m_pView->Document().UndoStack().undo();
    EXPECT_EQ(Rows(), (QStringList{"2/10/10/k.1", "2/300/10/g.1", "30/100/50/e.3", "40/10/10/d.2"}));
    m_pView->Document().UndoStack().undo(); // the door's placing
    EXPECT_EQ(Rows().size(), 3);
}

TEST_F(ObjectsDock, RowsAndMapShareOneSelection)
{
    QTableView* pTable = m_pDock->Table();
    pTable->selectRow(2); // the enemy of tile 30
    EXPECT_EQ(m_pView->Selection().Refs(), (std::vector<CObjectRef>{{30, 0}}));
    // And scrolled to in the map.
    EXPECT_LE(m_pView->ScrollPosition().y(), 30 * 360 + 50);
    EXPECT_GE(m_pView->ScrollPosition().y() + m_pView->viewport()->height(), 30 * 360 + 50);

    m_pView->Selection().Set({{2, 0}, {40, 0}});
    QList<int> rows;
    for (const QModelIndex& index : pTable->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<int>{0, 3}));

    bool bSeen = false;
    AnswerNextDialog<CGameObjectPropertiesDialog>([&bSeen](CGameObjectPropertiesDialog* p) {
        bSeen = p->m_editTile->text() == "40";
        p->reject();
    });
    emit pTable->doubleClicked(m_pModel->index(3, 0));
    EXPECT_TRUE(bSeen);
}

// Rows of a hidden or locked kind are never selected, in the map or in the table, and the status
// bar says why; a double-click on one asks for no properties.
TEST_F(ObjectsDock, ARowOfAKindThatCannotBePickedSelectsNothingAndSaysWhy)
{
    // Rows: 0 k.1 and 1 g.1 on tile 2, 2 e.3 on tile 30, 3 d.2 on tile 40.
    const struct {
        char cLocked;
        char cHidden;
        int nFirstRow, nLastRow;
        std::vector<CObjectRef> selected;
        QList<int> rows;
        QString strSaid;
    } cases[] = {
        {'e', 0, 2, 2, {}, {}, "Not selected: Enemies are locked (View > Lock Kinds)."},
        {0, 'd', 3, 3, {}, {}, "Not selected: Doors are hidden (View > Show Kinds)."},
        {'d', 'd', 3, 3, {}, {}, "Not selected: Doors are hidden (View > Show Kinds)."},
        {'e', 0, 0, 3, {{2, 0}, {2, 1}, {40, 0}}, {0, 1, 3}, "Not selected: Enemies are locked (View > Lock Kinds)."},
        {'d', 0, 0, 1, {{2, 0}, {2, 1}}, {0, 1}, ""},
    };
    QTableView* pTable = m_pDock->Table();
    CKindStates& kinds = m_pView->Document().Kinds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strSaid.toStdString() + " rows " + std::to_string(c.nFirstRow));
        kinds.ShowAll();
        kinds.UnlockAll();
        m_pView->Selection().Clear();
        m_pFrame->statusBar()->clearMessage();
        if (c.cLocked)
            kinds.SetLocked(c.cLocked, true);
        if (c.cHidden)
            kinds.SetShown(c.cHidden, false);
        pTable->selectionModel()->select(QItemSelection(m_pModel->index(c.nFirstRow, 0),
                                                        m_pModel->index(c.nLastRow, CObjectTableModel::kColumns - 1)),
                                         QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(m_pView->Selection().Refs(), c.selected);
        QList<int> rows;
        for (const QModelIndex& index : pTable->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(m_pFrame->statusBar()->currentMessage(), c.strSaid);
    }

    kinds.ShowAll();
    kinds.SetLocked('e', true);
    QSignalSpy properties(&m_pView->Document(), &CQuarvexEditorDoc::PropertiesRequested);
    emit pTable->doubleClicked(m_pModel->index(2, 0));
    EXPECT_EQ(properties.count(), 0);
    EXPECT_TRUE(m_pView->Selection().Refs().empty());
}

// Most of the names here hold an "e", a "d" or a "b": a letter alone finds its type, never them.
TEST_F(ObjectsDock, TheFilterNarrowsByTypePictureOrTiles)
{
    Place('b', 3, 5, 10, 10);    // l_space004
    Place('b', 31, 6, 10, 10);   // platform
    Place('b', 32, 7, 10, 10);   // brick
    Place('E', 107, 20, 10, 10); // pirate_sentry_gun, its letter in upper case
    Place('x', 5, 45, 10, 10);   // a letter of no kind, with no picture
    // And from the set-up: k.1 key_a and g.1 goodie_shield on tile 2, e.3 imperial_attack_probe
    // on 30, d.2 standard_door on 40.
    const struct {
        const char* pFilter;
        QStringList types;
    } cases[] = {
        {"b.31", {"b.31"}},
        {"B.31", {"b.31"}},
        {"b.3", {"b.3"}},
        {"b.", {"b.3", "b.31", "b.32"}},
        {"b", {"b.3", "b.31", "b.32"}},
        {"e", {"E.107", "e.3"}},
        {"e.", {"E.107", "e.3"}},
        {"e.107", {"E.107"}},
        {"e.9", {}},
        {"d", {"d.2"}},
        {" k ", {"k.1"}},
        {"x", {"x.5"}},
        {"x.5", {"x.5"}},
        {"KEY", {"k.1"}},
        {"ey", {"k.1"}},
        {"_s", {"g.1", "b.3", "E.107"}},
        {"missing", {"x.5"}},
        {"2-6", {"k.1", "g.1", "b.3", "b.31"}},
        {"40", {"d.2"}},
        {"", {"k.1", "g.1", "b.3", "b.31", "b.32", "E.107", "e.3", "d.2", "x.5"}},
    };
    for (const auto& c : cases) {
        m_pDock->Filter()->setText(c.pFilter);
        EXPECT_EQ(Types(), c.types) << c.pFilter;
    }
    // Filtered, an edit still updates only its own rows.
    m_pDock->Filter()->setText("2-6");
    Place('k', 2, 5, 1, 1);
    EXPECT_EQ(Types(), (QStringList{"k.1", "g.1", "b.3", "k.2", "b.31"}));
    m_pDock->Filter()->setText("k.");
    Place('k', 3, 3, 1, 1);
    EXPECT_EQ(Types(), (QStringList{"k.1", "k.3", "k.2"}));
}

// The keys walk the rows without touching the map's selection; Enter and Space pick, and Tab
// goes on to the next control.
TEST_F(ObjectsDock, TheKeysMoveThroughTheTableAndEnterOrSpacePicks)
{
    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    QTableView* pTable = m_pDock->Table();
    m_pDock->Filter()->setFocus();
    QTest::keyClick(m_pDock->Filter(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), pTable);
    EXPECT_TRUE(m_pView->Selection().Refs().empty());
    QTest::keyClick(pTable, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), pTable);
    pTable->setFocus();
    QTest::keyClick(pTable, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), m_pDock->Filter());

    std::vector<CObjectRef> shown;
    QObject watcher;
    QObject::connect(&m_pView->Document(), &CQuarvexEditorDoc::ShowRequested, &watcher,
                     [&shown](CObjectRef ref) { shown.push_back(ref); });
    const std::vector<CObjectRef> selected{{2, 1}};
    m_pView->Selection().Set(selected);
    pTable->setFocus();
    pTable->selectionModel()->setCurrentIndex(m_pModel->index(0, 0), QItemSelectionModel::NoUpdate);
    const struct {
        Qt::Key eKey;
        Qt::KeyboardModifiers modifiers;
        int nRow; // the current row after it; -1: a row further down, as many as the table shows
    } moves[] = {
        {Qt::Key_Down, Qt::NoModifier, 1},      {Qt::Key_Down, Qt::NoModifier, 2},
        {Qt::Key_End, Qt::NoModifier, 3},       {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_PageDown, Qt::NoModifier, -1}, {Qt::Key_PageUp, Qt::NoModifier, 0},
        {Qt::Key_Down, Qt::ShiftModifier, 1},   {Qt::Key_Down, Qt::ControlModifier, 2},
        {Qt::Key_4, Qt::NoModifier, 3}, // the first row whose tile begins so
        {Qt::Key_Right, Qt::NoModifier, 3},     {Qt::Key_Up, Qt::NoModifier, 2},
    };
    for (const auto& m : moves) {
        const std::string key = QKeySequence(m.eKey | m.modifiers).toString().toStdString();
        const int nWas = pTable->currentIndex().row();
        QTest::keyClick(pTable, m.eKey, m.modifiers);
        if (m.nRow >= 0)
            EXPECT_EQ(pTable->currentIndex().row(), m.nRow) << key;
        else
            EXPECT_GT(pTable->currentIndex().row(), nWas) << key;
        EXPECT_EQ(m_pView->Selection().Refs(), selected) << key;
    }
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(QApplication::focusWidget(), pTable);

    const struct {
        Qt::Key eKey;
        Qt::KeyboardModifiers modifiers;
        std::vector<CObjectRef> refs; // the map's selection after it
    } picks[] = {
        {Qt::Key_Return, Qt::NoModifier, {{30, 0}}},
        {Qt::Key_Down, Qt::NoModifier, {{30, 0}}},
        {Qt::Key_Space, Qt::NoModifier, {{40, 0}}},
        {Qt::Key_Up, Qt::NoModifier, {{40, 0}}},
        {Qt::Key_Up, Qt::NoModifier, {{40, 0}}},
        {Qt::Key_Space, Qt::ShiftModifier, {{2, 1}, {30, 0}, {40, 0}}}, // from the row picked before
        {Qt::Key_Space, Qt::ControlModifier, {{30, 0}, {40, 0}}},
        {Qt::Key_Up, Qt::NoModifier, {{30, 0}, {40, 0}}},
        {Qt::Key_Enter, Qt::KeypadModifier, {{2, 0}}},
    };
    for (const auto& p : picks) {
        QTest::keyClick(pTable, p.eKey, p.modifiers);
        EXPECT_EQ(m_pView->Selection().Refs(), p.refs) << QKeySequence(p.eKey | p.modifiers).toString().toStdString();
    }
    EXPECT_EQ(shown, (std::vector<CObjectRef>{{30, 0}, {40, 0}, {2, 1}, {30, 0}, {2, 0}}));
    // The first pick scrolled the map to the enemy of tile 30; the keys stayed with the table.
    EXPECT_EQ(QApplication::focusWidget(), pTable);
}

TEST_F(ObjectsDock, AClickSelectsAtOnceAndShiftOrCtrlAddToIt)
{
    QTableView* pTable = m_pDock->Table();
    // The map's selection once the button is down, and once it is up again.
    const auto click = [pTable, this](int nRow, Qt::KeyboardModifiers modifiers) {
        const QPoint at = pTable->visualRect(m_pModel->index(nRow, CObjectTableModel::kPicture)).center();
        QTest::mousePress(pTable->viewport(), Qt::LeftButton, modifiers, at);
        const std::vector<CObjectRef> pressed = m_pView->Selection().Refs();
        QTest::mouseRelease(pTable->viewport(), Qt::LeftButton, modifiers, at);
        return std::pair(pressed, m_pView->Selection().Refs());
    };
    using Refs = std::vector<CObjectRef>;
    EXPECT_EQ(click(2, Qt::NoModifier), std::pair(Refs{{30, 0}}, Refs{{30, 0}}));
    EXPECT_GE(m_pView->ScrollPosition().y() + m_pView->viewport()->height(), 30 * 360 + 50);
    EXPECT_EQ(click(0, Qt::ControlModifier), std::pair(Refs{{2, 0}, {30, 0}}, Refs{{2, 0}, {30, 0}}));
    const Refs all{{2, 0}, {2, 1}, {30, 0}, {40, 0}};
    EXPECT_EQ(click(3, Qt::ShiftModifier), std::pair(all, all));
    // A row already selected stays so while the button is down, in case a drag begins.
    EXPECT_EQ(click(1, Qt::NoModifier), std::pair(all, Refs{{2, 1}}));
}

TEST_F(ObjectsDock, ClosingTheLastMapWindowEmptiesTheDocks)
{
    ASSERT_EQ(m_pModel->rowCount(), 4);
    m_eAnswer = QMessageBox::Discard; // its unsaved objects
    ASSERT_TRUE(m_pFrame->ActiveChild()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pModel->rowCount(), 0);
    EXPECT_EQ(m_pFrame->findChild<QLabel*>("IssuesLabel")->text(), "");
}
