/*
 * Drives the editor view's scroll bars and reads back where the view ends up. The fixture opens a
 * 200-tile map in a normal sub window of 900 by 600, which the tests reach through m_pView. Wheel
 * sends an event straight to the viewport and Y reads the vertical bar after it, so the steps of a
 * test form a chain: each starts from the position the last one left.
 */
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
        // The pixel delta stays empty and only the angle delta is set, in units where 120 is one
        // notch.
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
    // 200 tiles of 360 are 72000, less the height already in sight.
    EXPECT_EQ(pBar->maximum(), 72000 - m_pView->viewport()->height());
    EXPECT_EQ(pBar->singleStep(), 100);
    EXPECT_EQ(pBar->pageStep(), 100);
    EXPECT_EQ(m_pView->horizontalScrollBar()->maximum(), 0); // wider than the map: no horizontal bar
    pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Y(), 100);
    m_pView->ScrollToPosition({0, 3600});
    // 20 below the top at scroll position 3600 is 3620, and 3620 / 360 rounds down to tile 10.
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
    // Three notches in one event still move one page, from 100 to 200.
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
    // The last tile ends at 2147483520, only 127 below the largest int, so one more tile of 360
    // would overflow.
    EXPECT_EQ(pBar->maximum(), 2147483520 - m_pView->viewport()->height());
    pBar->setValue(pBar->maximum());
    const QImage image = Grab(m_pView);
    const int nLastTop = (CGameMap::kMaxTileCount - 1) * 360 - pBar->value();
    ASSERT_GE(nLastTop, 0);
    EXPECT_EQ(image.pixel(400, nLastTop), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(400, image.height() - 1), qRgb(0, 0, 0));
}
