#include "CMapWindowPlacement.h"

#include <algorithm>

namespace {

// How many steps down and right a cascade goes before it starts again at the top left: never so
// far that a window would lose more than a part of the area's width or height.
int LastStep(const QSize& area)
{
    const int nRoom = std::min(area.width(), area.height()) * (100 - CMapWindowPlacement::kMinSizePercent) / 100;
    return std::max(0, nRoom / CMapWindowPlacement::kStep);
}

} // namespace

QRect CMapWindowPlacement::PlaceNew(const QSize& area, int nWantedWidth, const QList<QPoint>& taken)
{
    const int nLast = LastStep(area);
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
    QRect r = window;
    // As large as the old area allowed: as large as the new one allows.
    if (r.width() < nWantedWidth && r.right() + 1 >= oldArea.width())
        r.setWidth(std::min(nWantedWidth, newArea.width() - r.x()));
    if (r.bottom() + 1 >= oldArea.height())
        r.setHeight(newArea.height() - r.y());
    // Then wholly inside: moved back first, made smaller only where the area is smaller.
    r.setWidth(std::clamp(r.width(), 1, std::max(1, newArea.width())));
    r.setHeight(std::clamp(r.height(), 1, std::max(1, newArea.height())));
    r.moveLeft(std::clamp(r.x(), 0, std::max(0, newArea.width() - r.width())));
    r.moveTop(std::clamp(r.y(), 0, std::max(0, newArea.height() - r.height())));
    return r;
}
