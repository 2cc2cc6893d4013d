#include "app/CMainFrame.h"
#include "dialogs/CTilePaletteDialog.h"
#include "docks/COverviewWidget.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <functional>

using namespace CommandIds;

namespace {

// WCAG 2's relative luminance and contrast ratio, written out here apart from the editor's own.
double Luminance(QRgb rgb)
{
    const auto channel = [](int n) {
        const double c = n / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    for (auto [role, colour] : {std::pair{QPalette::Window, window},
                                {QPalette::WindowText, text},
                                {QPalette::Base, base},
                                {QPalette::AlternateBase, window},
                                {QPalette::Text, text},
                                {QPalette::Button, window},
                                {QPalette::ButtonText, text},
                                {QPalette::ToolTipBase, base},
                                {QPalette::ToolTipText, text},
                                {QPalette::Highlight, QColor(42, 130, 218)},
                                {QPalette::HighlightedText, Qt::black},
                                {QPalette::PlaceholderText, QColor(140, 140, 140)}})
        p.setColor(role, colour);
    return p;
}

// How the drawing of one element changed the pixels it covers: of those it changed, the share
// that stand out from what was there before by at least 3:1.
struct SChange {
    int nChanged = 0;
    int nClear = 0;
};

// pOnlyOver: only the pixels drawn over that colour count.
SChange Compare(const QImage& with, const QImage& without, const QRect& rc, const QRgb* pOnlyOver = nullptr)
{
    SChange change;
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
            if (a == b || (pOnlyOver && b != *pOnlyOver))
                continue;
            ++change.nChanged;
            change.nClear += Contrast(a, b) >= 3.0;
        }
    }
    return change;
}

class ThemeContrast : public CEditorFixture {
protected:
    void SetUp() override
    {
        m_pOldStyle = QApplication::style()->name();
        m_oldPalette = QApplication::palette();
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        CEditorFixture::SetUp();
    }
    void TearDown() override
    {
        CEditorFixture::TearDown();
        QApplication::setStyle(QStyleFactory::create(m_pOldStyle));
        QApplication::setPalette(m_oldPalette);
    }
    // The view drawn with and without what fn switches (it is called with true, then false).
    std::pair<QImage, QImage> WithAndWithout(CQuarvexEditorView* pView, const std::function<void(bool)>& fn)
    {
        fn(true);
        const QImage with = Grab(pView);
        fn(false);
        const QImage without = Grab(pView);
        return {with, without};
    }
    void SetChecked(int nCommand, bool bOn)
    {
        if (m_pFrame->Action(nCommand)->isChecked() != bOn)
            m_pFrame->Action(nCommand)->trigger();
    }

    QString m_pOldStyle;
    QPalette m_oldPalette;
};

} // namespace

// Each of the editor's own marks stands out from what it is drawn on, in a light and a dark theme:
// the map's (over the level's background pictures) and those over the theme's own colours.
TEST_F(ThemeContrast, EveryMarkStandsOutOnALightAndADarkPalette)
{
    CQuarvexEditorView* pView = NewView(20);
    ASSERT_NE(pView, nullptr);
    for (QDockWidget* pDock : m_pFrame->findChildren<QDockWidget*>())
        pDock->show();
    pView->Document().PlaceObject(PicturedObject(pView->ImageStore(), 'd', 0, 0, 300, 100));
    const CGameObject& o = pView->GameMap()->m_vecTiles[0].front();
    const QRect rcObject(o.m_nX, o.m_nY, o.m_nWidth, o.m_nHeight);
    const QRect rcLabelArea(0, 340, 400, 60); // around the boundary of tiles 0 and 1, its number on it
    auto* pOverview = m_pFrame->findChild<COverviewWidget*>();
    CTilePaletteDialog* pPalette = pView->Palette();
    ASSERT_NE(pOverview, nullptr);
    ASSERT_NE(pPalette, nullptr);

    for (const auto& [pszTheme, palette] :
         {std::pair{"light", QApplication::style()->standardPalette()}, std::pair{"dark", DarkPalette()}}) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
        const std::pair<const char*, std::function<SChange()>> elements[] = {
            {"selection outline",
             [&] {
                 pView->ScrollToPosition({0, 0});
                 auto [with, without] = WithAndWithout(pView, [&](bool b) {
                     pView->Document().Selection().Set(b ? std::vector{CObjectRef(0, 0)} : std::vector<CObjectRef>{});
                 });
                 return Compare(with, without, rcObject.adjusted(-3, -3, 3, 3).translated(-pView->ScrollPosition()));
             }},
            {"tile line",
             [&] {
                 SetChecked(kShowTileNumbers, false);
                 auto [with, without] = WithAndWithout(pView, [&](bool b) { SetChecked(kShowTileBoundaries, b); });
                 return Compare(with, without, rcLabelArea.translated(-pView->ScrollPosition()));
             }},
            {"tile number",
             [&] {
                 SetChecked(kShowTileBoundaries, false);
                 auto [with, without] = WithAndWithout(pView, [&](bool b) { SetChecked(kShowTileNumbers, b); });
                 SetChecked(kShowTileBoundaries, true);
                 return Compare(with, without, rcLabelArea.translated(-pView->ScrollPosition()));
             }},
            {"overview outline",
             [&] {
                 // What lies under the outline's top edge is the map just below it.
                 pView->ScrollToPosition({0, 2 * 360});
                 const QImage image = pOverview->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                 const QRect outline = pOverview->OutlineRect();
                 const QRect top(outline.left() + 4, outline.top() + 1, outline.width() - 8, 1);
                 pView->ScrollToPosition({0, 0});
                 return Compare(image, image.copy(image.rect().translated(0, 4)), top);
             }},
            {"palette mark",
             [&] {
                 QListWidget* pList = pPalette->m_listPictures;
                 QListWidgetItem* pItem = pPalette->PictureItem(pPalette->m_nCurrentObject);
                 const QRect rc = pList->visualItemRect(pItem);
                 const QImage with = pList->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                 pList->clearSelection();
                 const QImage without = pList->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                 pItem->setSelected(true);
                 // The frame as it lies on the list's own background; the thumbnail inside is the
                 // picture's business.
                 const QRgb base = pList->palette().color(QPalette::Active, QPalette::Base).rgb();
                 return Compare(with, without, rc, &base);
             }},
        };
        for (const auto& [pszElement, measure] : elements) {
            const SChange change = measure();
            EXPECT_GT(change.nChanged, 20) << pszElement << " on " << pszTheme << ": drawn at all";
            EXPECT_GE(change.nClear, change.nChanged * 9 / 10) << pszElement << " on " << pszTheme;
        }
    }
}
