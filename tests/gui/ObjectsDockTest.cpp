// The objects dock: every object in map order, kept up to date, and one selection with the map.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "docks/CObjectTableModel.h"
#include "docks/CObjectsDock.h"
#include "resources/CommandIds.h"
#include "document/CQuarvexEditorDoc.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QLabel>
#include <QLineEdit>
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
            for (int c : {CObjectTableModel::kTile, CObjectTableModel::kX, CObjectTableModel::kY, CObjectTableModel::kType})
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

TEST_F(ObjectsDock, ClosingTheLastMapWindowEmptiesTheDocks)
{
    ASSERT_EQ(m_pModel->rowCount(), 4);
    m_eAnswer = QMessageBox::Discard; // its unsaved objects
    ASSERT_TRUE(m_pFrame->ActiveChild()->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pModel->rowCount(), 0);
    EXPECT_EQ(m_pFrame->findChild<QLabel*>("IssuesLabel")->text(), "");
}
