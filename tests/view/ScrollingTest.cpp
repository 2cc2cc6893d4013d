#include "document/CQuarvexEditorDoc.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class Scrolling : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(200);
        ASSERT_NE(m_pView, nullptr);
        auto* pSub = qobject_cast<QMdiSubWindow*>(m_pView->parentWidget());
        pSub->showNormal();
        pSub->resize(900, 600);
    }

    void Wheel(int nDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(50, 50);
        QWheelEvent event(at, m_pView->viewport()->mapToGlobal(at), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }

    int Y() const { return m_pView->verticalScrollBar()->value(); }

    CQuarvexEditorView* m_pView = nullptr;
};

} // namespace

TEST_F(Scrolling, RangeAndStepsFollowTheMap)
{
    QScrollBar* pBar = m_pView->verticalScrollBar();
    EXPECT_EQ(pBar->maximum(), 72000 - m_pView->viewport()->height());
    EXPECT_EQ(pBar->singleStep(), 100);
    EXPECT_EQ(pBar->pageStep(), 100);
    EXPECT_EQ(m_pView->horizontalScrollBar()->maximum(), 0); // wider than the map: no horizontal bar
    pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Y(), 100);
    m_pView->ScrollToPosition({0, 3600});
    EXPECT_EQ(m_pView->ClientToMap({10, 20}), QPoint(10, 3620));
    EXPECT_EQ(CQuarvexEditorView::TileIndexAt(10, 3620), 10);
    EXPECT_EQ(CQuarvexEditorView::TileIndexAt(0, 359), 0);
    EXPECT_EQ(CQuarvexEditorView::TileIndexAt(0, 360), 1);
}

TEST_F(Scrolling, WheelScrollsOnePageAtMostAndNothingWithShiftOrCtrl)
{
    QApplication::setWheelScrollLines(3);
    Wheel(120); // away from the user, at the top
    EXPECT_EQ(Y(), 0);
    Wheel(-120);
    EXPECT_EQ(Y(), 100);
    Wheel(-360);
    EXPECT_EQ(Y(), 200);
    Wheel(120);
    EXPECT_EQ(Y(), 100);
    Wheel(-120, Qt::ShiftModifier);
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(Y(), 100);
    // A notch in twelve turns, as touchpads and smooth wheels send it, scrolls as far as one notch.
    for (int i = 0; i < 12; ++i)
        Wheel(-10);
    EXPECT_EQ(Y(), 200);
    QApplication::setWheelScrollLines(1);
    Wheel(-120);
    EXPECT_EQ(Y(), 300);
    QApplication::setWheelScrollLines(3);
}

TEST_F(Scrolling, TheLargestMapScrollsToItsLastTile)
{
    auto pMap = std::make_unique<CGameMap>();
    pMap->SetTileCount(CGameMap::kMaxTileCount);
    m_pView->SetMap(std::move(pMap));
    QScrollBar* pBar = m_pView->verticalScrollBar();
    EXPECT_EQ(pBar->maximum(), 2147483520 - m_pView->viewport()->height());
    pBar->setValue(pBar->maximum());
    const QImage image = Grab(m_pView);
    const int nLastTop = (CGameMap::kMaxTileCount - 1) * 360 - pBar->value();
    ASSERT_GE(nLastTop, 0);
    EXPECT_EQ(image.pixel(400, nLastTop), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(400, image.height() - 1), qRgb(0, 0, 0));
}

// Before, a window narrower than the map scrolled only up and down to show an object picked in a
// dock: one at the map's right stayed out of sight.
TEST_F(Scrolling, AnObjectShownIsBroughtIntoSightAcrossTooAndOnlyWhereItMust)
{
    auto* pSub = qobject_cast<QMdiSubWindow*>(m_pView->parentWidget());
    pSub->resize(400, 600);
    QCoreApplication::processEvents();
    CQuarvexEditorDoc& doc = m_pView->Document();
    for (auto [nTile, x] : {std::pair{5, 700}, std::pair{5, 100}, std::pair{0, 120}})
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), 'k', 1, nTile, x, 50));
    using EShow = CQuarvexEditorDoc::EShow;
    const int xMax = m_pView->horizontalScrollBar()->maximum(); // the map's right edge at the window's
    ASSERT_GT(xMax, 0);
    ASSERT_LT(xMax, 660);
    struct SCase {
        CObjectRef ref;
        EShow eShow;
        QPoint expected; // the scroll position after it
    };
    const SCase cases[] = {
        {{5, 0}, EShow::Reveal, {xMax, 5 * 360 + 10}}, // out of sight both ways
        {{5, 0}, EShow::Reveal, {xMax, 5 * 360 + 10}}, // in sight: nothing moves
        {{5, 1}, EShow::Reveal, {60, 5 * 360 + 10}},   // only across
        {{0, 0}, EShow::Reveal, {60, 10}},             // only up
        {{5, 0}, EShow::GoTo, {xMax, 5 * 360 + 10}},
    };
    for (const SCase& c : cases) {
        doc.RequestShow(c.ref, c.eShow);
        EXPECT_EQ(m_pView->ScrollPosition(), c.expected) << c.ref.nTile << "," << c.ref.nIndex;
    }
}
