#include "CMapWindowPlacement.h"

#include <algorithm>

namespace {

// How many steps down and right a cascade goes before it starts again at the top left: never so
// far that a window would lose more than a part of the area's width or height, nor, where the area
// is wide enough for a whole map, any of the map's width.
int LastStep(const QSize& area, int nWantedWidth)
{
    const int nRoom = std::min(area.width(), area.height()) * (100 - CMapWindowPlacement::kMinSizePercent) / 100;
    const int nLast = std::max(0, nRoom / CMapWindowPlacement::kStep);
    if (nWantedWidth > area.width())
        return nLast;
    return std::min(nLast, (area.width() - nWantedWidth) / CMapWindowPlacement::kStep);
}

} // namespace

QRect CMapWindowPlacement::PlaceNew(const QSize& area, int nWantedWidth, const QList<QPoint>& taken)
{
    const int nLast = LastStep(area, nWantedWidth);
    int nStep = static_cast<int>(taken.size()) % (nLast + 1);
    for (int n = 0; n <= nLast; ++n) {
        if (!taken.contains(QPoint(n * kStep, n * kStep))) {
            nStep = n;
            break;
        }
    }
    // As wide as a whole map where the area leaves room beside the step, else up to its edge.
    const int nOffset = nStep * kStep;
    return {nOffset, nOffset, std::clamp(nWantedWidth, 1, std::max(1, area.width() - nOffset)),
            std::max(1, area.height() - nOffset)};
}

QRect CMapWindowPlacement::Refit(const QRect& window, const QSize& oldArea, const QSize& newArea, int nWantedWidth)
{
    // A side that reached as far as the old area allowed wants as much as the new one allows.
    const bool bRight = window.right() + 1 >= oldArea.width();
    const bool bBottom = window.bottom() + 1 >= oldArea.height();
    const auto [x, nWidth] = FitAxis(window.x(), bRight ? std::max(nWantedWidth, window.width()) : window.width(),
                                     kMinWidth, newArea.width());
    const auto [y, nHeight] =
        FitAxis(window.y(), bBottom ? std::max(window.height(), newArea.height() - window.y()) : window.height(),
                kMinHeight, newArea.height());
    return {x, y, nWidth, nHeight};
}

std::pair<int, int> CMapWindowPlacement::FitAxis(int nPos, int nWanted, int nMin, int nArea)
{
    // Where it is, as long as it wants, made smaller in place down to a usable length (a cascade
    // keeps its steps through a smaller main window and back), then moved back.
    const int nLength = std::clamp(std::clamp(nArea - nPos, std::min(nMin, nWanted), nWanted), 1, std::max(1, nArea));
    return {std::clamp(nPos, 0, std::max(0, nArea - nLength)), nLength};
}
