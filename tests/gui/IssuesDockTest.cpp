// The issues dock: the level's problems found while editing, counted in the status bar.
#include "app/CMainFrame.h"
#include "docks/CIssuesDock.h"
#include "document/CQuarvexEditorDoc.h"
#include "catalogue/CObjectPictures.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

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
