#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "docks/CKindsDock.h"
#include "docks/COverviewWidget.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CMapRenderer.h"
#include "view/CQuarvexEditorView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

constexpr size_t kScenery = 0; // the kinds' places in CObjectKind::All() and in the menus
constexpr size_t kEnemies = 2;
constexpr size_t kDoors = 3;

// A 4-tile map laid out as a designer meets it: enemies over scenery, a door beside them.
class Kinds : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(4);
        ASSERT_NE(m_pView, nullptr);
        m_scenery = Place('b', 1, 0, 100, 100); // 20 x 10, under the enemy
        m_enemy = Place('e', 3, 0, 90, 90);     // 64 x 32
        m_door = Place('d', 1, 0, 400, 100);    // 40 x 20
        m_otherScenery = Place('b', 1, 0, 300, 200);
        m_otherEnemy = Place('e', 3, 1, 100, 40);
        m_pView->Document().UndoStack().clear();
    }
    CObjectRef Place(char cType, int nSubtype, int nTile, int x, int yInTile)
    {
        CQuarvexEditorDoc& doc = m_pView->Document();
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), cType, nSubtype, nTile, x, yInTile));
        return {nTile, static_cast<int>(doc.Map().m_vecTiles[static_cast<size_t>(nTile)].size()) - 1};
    }
    std::vector<CObjectRef> Selected() const { return m_pView->Document().Selection().Refs(); }
    QString KindsLabel() const { return m_pFrame->findChild<QLabel*>("KindsLabel")->text(); }

    CQuarvexEditorView* m_pView = nullptr;
    CObjectRef m_scenery, m_enemy, m_door, m_otherScenery, m_otherEnemy;
};

QAction* ActionOf(QObject* pRoot, int nCommand)
{
    for (QAction* pAction : pRoot->findChildren<QAction*>()) {
        if (pAction->data().toInt() == nCommand)
            return pAction;
    }
    return nullptr;
}

QRgb At(const QImage& image, QPoint pt)
{
    return image.pixel(pt);
}

} // namespace

// Scenery locked and enemies hidden, from the menus: a click passes through the scenery to the
// enemy over it, a band over both takes the enemy only, Select All and Delete leave them alone.
TEST_F(Kinds, ClicksBandsAndSelectAllPassOverLockedAndHiddenKinds)
{
    using R = std::vector<CObjectRef>;
    ActionOf(m_pFrame.get(), CommandIds::kLockKind + kScenery)->trigger();
    QWidget* pViewport = m_pView->viewport();
    QTest::mouseClick(pViewport, Qt::LeftButton, {}, QPoint(110, 105)); // the scenery, under the enemy
    EXPECT_EQ(Selected(), R{m_enemy}) << "the first in drawing order is locked scenery";
    QTest::mouseClick(pViewport, Qt::LeftButton, {}, QPoint(700, 300)); // empty space
    EXPECT_EQ(Selected(), R{});
    QTest::mouseClick(pViewport, Qt::LeftButton, {}, QPoint(305, 205)); // only locked scenery there
    EXPECT_EQ(Selected(), R{}) << "a click on a locked object is a click on empty space";

    // A band drawn from the locked scenery over the enemy and the scenery under it.
    QTest::mousePress(pViewport, Qt::LeftButton, {}, QPoint(305, 205));
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 95), pViewport->mapToGlobal(QPointF(80, 95)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &move);
    QTest::mouseRelease(pViewport, Qt::LeftButton, {}, QPoint(80, 95));
    EXPECT_EQ(Selected(), R{m_enemy});

    ActionOf(m_pFrame.get(), CommandIds::kShowKind + kEnemies)->trigger();
    EXPECT_EQ(Selected(), R{}) << "a kind hidden leaves the selection";
    QTest::mouseClick(pViewport, Qt::LeftButton, {}, QPoint(95, 95)); // the hidden enemy only
    EXPECT_EQ(Selected(), R{});
    m_pFrame->Action(CommandIds::kEditSelectAll)->trigger();
    EXPECT_EQ(Selected(), R{m_door});
    m_pFrame->Action(CommandIds::kEditClear)->trigger();
    EXPECT_EQ(m_pView->GameMap()->ObjectCount(), 4) << "only the door went";

    ActionOf(m_pFrame.get(), CommandIds::kShowAllKinds)->trigger();
    ActionOf(m_pFrame.get(), CommandIds::kUnlockAllKinds)->trigger();
    m_pFrame->Action(CommandIds::kEditSelectAll)->trigger();
    EXPECT_EQ(Selected().size(), 4u);
}

// A hidden kind is drawn neither in the view nor in the overview; a locked one is drawn faded;
// printing draws every kind as it is.
TEST_F(Kinds, HiddenKindsAreNotDrawnLockedOnesAreFadedAndPrintingDrawsAll)
{
    const QPoint enemy(120, 115); // beside the scenery, on the enemy only
    const QPoint door(420, 110);
    const QRgb picture = At(Grab(m_pView), enemy);
    const QRgb background = At(Grab(m_pView), QPoint(600, 300));
    ASSERT_NE(picture, background);
    ASSERT_EQ(At(Grab(m_pView), door), picture);
    COverviewWidget* pOverview = m_pFrame->findChild<COverviewWidget*>();
    ASSERT_NE(pOverview, nullptr);
    const auto overview = [pOverview] {
        QImage image(pOverview->viewport()->size(), QImage::Format_RGB32);
        pOverview->viewport()->render(&image);
        return image;
    };
    const QImage overviewBefore = overview();

    // One at a time, so that each is seen to change the overview on its own.
    m_pView->Document().Kinds().SetShown('e', false);
    const QImage overviewHidden = overview();
    EXPECT_NE(overviewHidden, overviewBefore);
    m_pView->Document().Kinds().SetLocked('d', true);
    EXPECT_NE(overview(), overviewHidden);
    const QImage image = Grab(m_pView);
    EXPECT_EQ(At(image, enemy), background);
    const QRgb faded = At(image, door);
    EXPECT_NE(faded, picture);
    EXPECT_NE(faded, background);

    const CMapRenderer::SPrintLayout layout = CMapRenderer::PrintLayout(4, QSize(800, 1440));
    QImage page(800, 1440, QImage::Format_RGB32);
    QPainter painter(&page);
    m_pView->PrintPage(painter, layout, 0);
    painter.end();
    EXPECT_EQ(At(page, enemy), picture);
    EXPECT_EQ(At(page, door), picture);

    m_pView->Document().Kinds().ShowAll();
    m_pView->Document().Kinds().UnlockAll();
    EXPECT_EQ(At(Grab(m_pView), door), picture);
    EXPECT_EQ(overview(), overviewBefore);
}

// Each map window has its own kinds: the menu's ticks, the panel's boxes and the status bar show
// the active window's, and the keys and the panel change them.
TEST_F(Kinds, TheMenuThePanelAndTheStatusBarFollowTheActiveWindow)
{
    CChildFrame* pFirst = m_pFrame->ActiveChild();
    CKindsDock* pPanel = m_pFrame->findChild<CKindsDock*>();
    ASSERT_NE(pPanel, nullptr);
    QAction* pShowEnemies = ActionOf(m_pFrame.get(), CommandIds::kShowKind + kEnemies);
    QAction* pLockDoors = ActionOf(m_pFrame.get(), CommandIds::kLockKind + kDoors);
    EXPECT_EQ(pShowEnemies->shortcut(), QKeySequence("Ctrl+3"));
    EXPECT_EQ(pLockDoors->shortcut(), QKeySequence("Ctrl+Alt+4"));

    pShowEnemies->trigger();
    EXPECT_FALSE(pShowEnemies->isChecked());
    EXPECT_FALSE(pPanel->ShownBox(kEnemies)->isChecked());
    pPanel->LockedBox(kDoors)->click();
    EXPECT_TRUE(pLockDoors->isChecked());
    EXPECT_TRUE(pFirst->Document()->Kinds().IsLocked('d'));
    EXPECT_EQ(KindsLabel(), "Hidden: Enemies. Locked: Doors.");

    CQuarvexEditorView* pSecond = NewView(2);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(pShowEnemies->isChecked());
    EXPECT_FALSE(pLockDoors->isChecked());
    EXPECT_TRUE(pPanel->ShownBox(kEnemies)->isChecked());
    EXPECT_EQ(KindsLabel(), "");

    m_pFrame->MdiArea()->setActiveSubWindow(pFirst);
    EXPECT_FALSE(pShowEnemies->isChecked());
    EXPECT_TRUE(pPanel->LockedBox(kDoors)->isChecked());
    EXPECT_EQ(KindsLabel(), "Hidden: Enemies. Locked: Doors.");
    pPanel->ShownBox(kEnemies)->click();
    EXPECT_EQ(KindsLabel(), "Locked: Doors.");
}
