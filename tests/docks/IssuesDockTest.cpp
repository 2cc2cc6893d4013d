// The issues dock: the level's problems found while editing, counted in the status bar.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "catalogue/CObjectPictures.h"
#include "dialogs/CNewMapDialog.h"
#include "docks/CIssuesDock.h"
#include "document/CQuarvexEditorDoc.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

class IssuesDock : public CEditorFixture {
protected:
    // Two doors without a key on the same spot of tile 60: a warning for each, and one that the
    // second lies on the first.
    static void PlaceTwoKeylessDoors(CQuarvexEditorView* pView)
    {
        const CGameObject door = PicturedObject(pView->ImageStore(), 'd', 0, 60, 100, 100);
        pView->Document().PlaceObject(door);
        pView->Document().PlaceObject(door);
        pView->Document().FinishCheckingIssues();
    }
    static QPoint RowPoint(QTreeWidget* pList, int nRow, int nColumn)
    {
        return pList->visualRect(pList->model()->index(nRow, nColumn)).center();
    }
    // As a mouse makes one: a click, then a second press that the system reports as a double-click.
    static void DoubleClick(QTreeWidget* pList, int nRow, int nColumn)
    {
        const QPoint at = RowPoint(pList, nRow, nColumn);
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(pList->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

} // namespace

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

// One click picks an issue as a row of the Objects dock does: its object is selected and brought
// into sight, and the keys stay with the list. The keys walk the list, Enter and Space pick; a
// double-click still takes the map, and the keys, to the object.
TEST_F(IssuesDock, OneClickSelectsTheObjectAndBringsItIntoSight)
{
    CQuarvexEditorView* pView = NewView(100);
    PlaceTwoKeylessDoors(pView);
    m_pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
    QTreeWidget* pList = m_pFrame->findChild<CIssuesDock*>()->List();
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    ASSERT_EQ(pView->ScrollPosition().y(), 0);
    const int yDoor = 60 * 360 + 100;
    std::vector<std::pair<CObjectRef, CQuarvexEditorDoc::EShow>> shown;
    QObject watcher;
    QObject::connect(&pView->Document(), &CQuarvexEditorDoc::ShowRequested, &watcher,
                     [&shown](CObjectRef ref, CQuarvexEditorDoc::EShow eShow) {
                         shown.push_back({ref, eShow});
                     });

    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(pList, 2, 3));
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 1}}));
    EXPECT_LE(pView->ScrollPosition().y(), yDoor);
    EXPECT_GT(pView->ScrollPosition().y() + pView->viewport()->height(), yDoor);
    EXPECT_EQ(QApplication::focusWidget(), pList);
    // The same row again, after the map chose something else: its list's selection did not change.
    pView->Selection().Clear();
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(pList, 2, 0));
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 1}}));

    pView->Selection().Clear();
    QTest::keyClick(pList, Qt::Key_Up);
    QTest::keyClick(pList, Qt::Key_Up);
    EXPECT_EQ(pList->currentIndex().row(), 0);
    EXPECT_TRUE(pView->Selection().Refs().empty());
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 0}}));
    QTest::keyClick(pList, Qt::Key_Down);
    QTest::keyClick(pList, Qt::Key_Space);
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 1}}));
    EXPECT_EQ(QApplication::focusWidget(), pList);
    const std::vector<std::pair<CObjectRef, CQuarvexEditorDoc::EShow>> reveals = {
        {{60, 1}, CQuarvexEditorDoc::EShow::Reveal},
        {{60, 1}, CQuarvexEditorDoc::EShow::Reveal},
        {{60, 0}, CQuarvexEditorDoc::EShow::Reveal},
        {{60, 1}, CQuarvexEditorDoc::EShow::Reveal},
    };
    EXPECT_EQ(shown, reveals);

    pView->Selection().Clear();
    DoubleClick(pList, 0, 1);
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 0}}));
    ASSERT_EQ(shown.size(), reveals.size() + 2);
    EXPECT_EQ(shown.back(), std::make_pair(CObjectRef{60, 0}, CQuarvexEditorDoc::EShow::GoTo));
    EXPECT_EQ(QApplication::focusWidget(), pView);

    // Tab goes on to the next control.
    pList->setFocus();
    QTest::keyClick(pList, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), pList);
}

// An issue of an object whose kind is locked or hidden still brings it into sight, selects nothing,
// and says why in the status bar.
TEST_F(IssuesDock, PickingAnIssueOfALockedKindSaysWhyNothingIsSelected)
{
    CQuarvexEditorView* pView = NewView(100);
    PlaceTwoKeylessDoors(pView);
    QTreeWidget* pList = m_pFrame->findChild<CIssuesDock*>()->List();
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    for (bool bHidden : {false, true}) {
        CKindStates& kinds = pView->Document().Kinds();
        kinds.SetLocked('d', !bHidden);
        kinds.SetShown('d', !bHidden);
        pView->Selection().Clear();
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(pList, bHidden ? 1 : 2, 0));
        EXPECT_TRUE(pView->Selection().Refs().empty());
        EXPECT_EQ(m_pFrame->statusBar()->currentMessage(), bHidden
                                                               ? "Not selected: Doors are hidden (View > Show Kinds)."
                                                               : "Not selected: Doors are locked (View > Lock Kinds).");
        EXPECT_GT(pView->ScrollPosition().y(), 0);
    }
}

// An issue of the map as a whole names no object: a click or Enter on it changes nothing.
TEST_F(IssuesDock, PickingAnIssueOfTheWholeMapLeavesTheMapAlone)
{
    CChildFrame* pChild = NewWindow([](CNewMapDialog* p) {
        p->m_editTileCount->setText("100");
        p->m_editCodeKeyTileA->setText("500"); // past the map's end
        p->accept();
    });
    ASSERT_NE(pChild, nullptr);
    CQuarvexEditorView* pView = pChild->View();
    PlaceTwoKeylessDoors(pView);
    QTreeWidget* pList = m_pFrame->findChild<CIssuesDock*>()->List();
    ASSERT_EQ(pList->topLevelItemCount(), 4);
    ASSERT_EQ(pList->topLevelItem(0)->text(1), ""); // no tile
    pView->Selection().Set({{60, 1}});
    int nShown = 0;
    QObject watcher;
    QObject::connect(&pView->Document(), &CQuarvexEditorDoc::ShowRequested, &watcher, [&nShown] { ++nShown; });
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(pList, 0, 3));
    ASSERT_EQ(pList->currentIndex().row(), 0);
    QTest::keyClick(pList, Qt::Key_Return);
    DoubleClick(pList, 0, 3);
    EXPECT_EQ(pView->Selection().Refs(), (std::vector<CObjectRef>{{60, 1}}));
    EXPECT_EQ(nShown, 0);
}

// An issue's text is often longer than its column: the short columns are only as wide as their
// texts, the Issue column has the rest, and every cell of a row tells the whole text.
TEST_F(IssuesDock, TheIssueColumnTakesTheRestAndEveryCellTellsTheWholeText)
{
    CQuarvexEditorView* pView = NewView(100);
    PlaceTwoKeylessDoors(pView);
    auto* pDock = m_pFrame->findChild<CIssuesDock*>();
    QTreeWidget* pList = pDock->List();
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    const QString duplicate =
        "object \"d.0.100.100.1\" lies exactly on object 1 of its tile, with the same picture (pasted twice?)";
    ASSERT_EQ(pList->topLevelItem(2)->text(3), duplicate);
    for (int r = 0; r < pList->topLevelItemCount(); ++r) {
        for (int c = 0; c < pList->columnCount(); ++c)
            EXPECT_EQ(pList->topLevelItem(r)->toolTip(c), pList->topLevelItem(r)->text(3)) << r << "," << c;
    }
    // As the designer sees it: the pointer resting on the Kind cell.
    const QPoint at = RowPoint(pList, 2, 0);
    QHelpEvent help(QEvent::ToolTip, at, pList->viewport()->mapToGlobal(at));
    QApplication::sendEvent(pList->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), duplicate);
    QToolTip::hideText();

    // A dock just wide enough for the short columns' texts and the longest issue shows it whole.
    pDock->setFloating(true);
    pDock->resize(600, 300);
    pDock->show();
    QApplication::processEvents();
    const QHeaderView* pHeader = pList->header();
    const QAbstractItemView* pItems = pList;
    int nNeeded = pItems->sizeHintForColumn(3);
    for (int c = 0; c < 3; ++c)
        nNeeded += std::max(pItems->sizeHintForColumn(c), pHeader->sectionSizeHint(c));
    const int nAround = pDock->width() - pList->viewport()->width();
    pDock->resize(nAround + nNeeded + 4, 300);
    QApplication::processEvents();
    ASSERT_EQ(pList->viewport()->width(), nNeeded + 4);
    EXPECT_GE(pHeader->sectionSize(3), pItems->sizeHintForColumn(3));
    // And narrower, the Issue column still ends at the dock's edge, its text cut short.
    pDock->resize(nAround + nNeeded - 200, 300);
    QApplication::processEvents();
    EXPECT_EQ(pHeader->sectionViewportPosition(3) + pHeader->sectionSize(3), pList->viewport()->width());
    EXPECT_LT(pHeader->sectionSize(3), pItems->sizeHintForColumn(3));
}
