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

TEST_F(ObjectsDock, TheFilterNarrowsByPictureTypeOrTiles)
{
    const struct {
        const char* pFilter;
        QStringList rows;
    } cases[] = {
        {"KEY", {"2/10/10/k.1"}},
        {"e", {}}, // a type letter, or a label holding it: checked row by row below
        {"2-30", {"2/10/10/k.1", "2/300/10/g.1", "30/100/50/e.3"}},
        {"40", {"40/10/10/d.2"}},
        {"", {"2/10/10/k.1", "2/300/10/g.1", "30/100/50/e.3", "40/10/10/d.2"}},
    };
    for (const auto& c : cases) {
        m_pDock->Filter()->setText(c.pFilter);
        if (QString(c.pFilter) == "e") {
            // Labels that hold an "e" count too: every row shown has it, as label or letter.
            for (int r = 0; r < m_pModel->rowCount(); ++r) {
                const QString label = m_pModel->index(r, CObjectTableModel::kPicture).data().toString();
                const QString type = m_pModel->index(r, CObjectTableModel::kType).data().toString();
                EXPECT_TRUE(label.contains('e', Qt::CaseInsensitive) || type.startsWith('e')) << label.toStdString();
            }
            continue;
        }
        EXPECT_EQ(Rows(), c.rows) << c.pFilter;
    }
    // Filtered, an edit still updates only its own rows.
    m_pDock->Filter()->setText("2-30");
    Place('k', 2, 5, 1, 1);
    EXPECT_EQ(Rows(), (QStringList{"2/10/10/k.1", "2/300/10/g.1", "5/1/1/k.2", "30/100/50/e.3"}));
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
