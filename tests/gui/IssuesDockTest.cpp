// The issues dock: the level's problems found while editing, counted in the status bar.
#include "app/CMainFrame.h"
#include "catalogue/CObjectPictures.h"
#include "docks/CIssuesDock.h"
#include "document/CQuarvexEditorDoc.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using IssuesDock = CEditorFixture;

TEST_F(IssuesDock, IssuesAreFoundAsTheMapIsEditedAndADoubleClickGoesToTheObject)
{
    CQuarvexEditorView* pView = NewView(100); // code keys 75, 50, 25: all tiles of the map
    auto* pDock = m_pFrame->findChild<CIssuesDock*>();
    ASSERT_NE(pDock, nullptr);
    QLabel* pCounts = m_pFrame->findChild<QLabel*>("IssuesLabel");
    // A new map is checked a slice at a time, after the events waiting.
    EXPECT_TRUE(QTest::qWaitFor([pCounts] { return pCounts->text() == "0 warning(s), 0 error(s)"; }, 2000));

    CGameObject door;
    door.m_cType = 'd';
    door.m_nSubtype = 0; // no key
    door.m_nFlag = 1;
    door.m_nTile = 60;
    door.m_nX = 100;
    door.m_nY = 60 * 360 + 100;
    CObjectPictures(pView->ImageStore()).Give(door);
    ASSERT_EQ(door.m_strImagePath, "images/game/standard_door.bmp");
    pView->Document().PlaceObject(door);
    pView->Document().PlaceObject(door); // and once more on top of it
    EXPECT_EQ(pCounts->text(), "3 warning(s), 0 error(s)");
    QTreeWidget* pList = pDock->List();
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    EXPECT_EQ(pList->topLevelItem(0)->text(3), "door \"d.0.100.100.1\" has no key (1 to 3)");
    EXPECT_EQ(pList->topLevelItem(2)->text(3),
              "object \"d.0.100.100.1\" lies exactly on object 1 of its tile, with the same picture (pasted twice?)");

    emit pList->itemActivated(pList->topLevelItem(2), 0);
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 1}}));
    EXPECT_LE(pView->ScrollPosition().y(), door.m_nY);
    EXPECT_GT(pView->ScrollPosition().y() + pView->viewport()->height(), door.m_nY);

    pView->Document().UndoStack().undo();
    EXPECT_EQ(pCounts->text(), "1 warning(s), 0 error(s)");
    pView->Document().UndoStack().undo();
    EXPECT_EQ(pList->topLevelItemCount(), 0);
    m_pFrame->MdiArea()->closeAllSubWindows();
    EXPECT_EQ(pCounts->text(), "");
}

TEST_F(IssuesDock, EachMapKeepsItsIssuesWhileAnotherWindowIsActive)
{
    CQuarvexEditorView* pFirst = NewView(100);
    CGameObject o;
    o.m_cType = 'h'; // a gate without a marker, nor a picture
    o.m_nSubtype = 0;
    o.m_nFlag = 0;
    o.m_nTile = 2;
    o.m_nX = 100;
    o.m_nY = 2 * 360;
    pFirst->Document().PlaceObject(o);
    CQuarvexEditorView* pSecond = NewView(100);
    QLabel* pCounts = m_pFrame->findChild<QLabel*>("IssuesLabel");
    EXPECT_TRUE(QTest::qWaitFor([pCounts] { return pCounts->text() == "0 warning(s), 0 error(s)"; }, 2000));
    // The first map's issues were found while the second window was in front, and its edits
    // go on being followed there; showing it again checks nothing anew.
    pFirst->Document().PlaceObject(o);
    m_pFrame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pFirst->parentWidget()));
    ASSERT_EQ(m_pFrame->MdiArea()->activeSubWindow()->widget(), pFirst);
    EXPECT_EQ(pCounts->text(), "5 warning(s), 0 error(s)");
    EXPECT_EQ(m_pFrame->findChild<CIssuesDock*>()->List()->topLevelItemCount(), 5);
    m_pFrame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pSecond->parentWidget()));
    EXPECT_EQ(pCounts->text(), "0 warning(s), 0 error(s)");
}

// An edit changes only its tile's rows of a long list: what is listed after each must be what a
// dock listing the map from nothing lists, the list's end cut at the most it shows included.
TEST_F(IssuesDock, AnEditedListIsTheListMadeAfresh)
{
    CQuarvexEditorView* pView = NewView(200);
    CQuarvexEditorDoc& doc = pView->Document();
    auto* pDock = m_pFrame->findChild<CIssuesDock*>();
    ASSERT_NE(pDock, nullptr);
    const auto door = [pView](int nTile, int x, int nKey) {
        CGameObject o;
        o.m_cType = 'd';
        o.m_nSubtype = nKey;
        o.m_nFlag = 1;
        o.m_nTile = nTile;
        o.m_nX = x;
        o.m_nY = nTile * 360 + 100;
        CObjectPictures(pView->ImageStore()).Give(o);
        return o;
    };
    // 1,100 doors without a key, eight a tile: more issues than the dock lists.
    std::vector<CGameObject> doors;
    for (int i = 0; i < 1100; ++i)
        doors.push_back(door(1 + i / 8, 10 + i % 8 * 90, 0));
    doc.PasteObjects(doors);
    doc.FinishCheckingIssues();
    const auto rows = [](const QTreeWidget* pList) {
        QStringList rows;
        for (int r = 0; r < pList->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* pItem = pList->topLevelItem(r);
            rows << QStringList{pItem->text(0), pItem->text(1), pItem->text(2), pItem->text(3)}.join('|');
        }
        return rows;
    };
    ASSERT_EQ(pDock->List()->topLevelItemCount(), 1000);

    const struct {
        const char* pWhat;
        bool bOneTile;
        std::function<void()> edit;
    } edits[] = {
        {"an issue's text changes", true,
         [&] {
             doc.MoveObjects({{2, 0}}, {5, 0});
         }},
        {"an issue comes before the others", true, [&] { doc.PlaceObject(door(1, 700, 0)); }},
        {"an issue goes", true,
         [&] {
             doc.DeleteObjects({{3, 1}});
         }},
        {"an issue is mended", true,
         [&] {
             doc.SetObject({4, 2}, door(4, 190, 1));
         }},
        {"an edit past the rows listed", true,
         [&] {
             doc.MoveObjects({{130, 0}}, {5, 0});
         }},
        {"two tiles at once", false,
         [&] {
             doc.MoveObjects({{5, 0}, {60, 0}}, {3, 0});
         }},
        {"undone", false, [&] { doc.UndoStack().undo(); }},
        {"undone again", true, [&] { doc.UndoStack().undo(); }},
        {"redone", true, [&] { doc.UndoStack().redo(); }},
    };
    for (const auto& e : edits) {
        const QTreeWidgetItem* pFirst = pDock->List()->topLevelItem(0);
        e.edit();
        CIssuesDock fresh(nullptr);
        fresh.SetDocument(&doc);
        EXPECT_EQ(rows(pDock->List()), rows(fresh.List())) << e.pWhat;
        // One tile's rows changed: the others stayed, the first among them.
        if (e.bOneTile) {
            EXPECT_EQ(pDock->List()->topLevelItem(0), pFirst) << e.pWhat;
        }
    }
}
