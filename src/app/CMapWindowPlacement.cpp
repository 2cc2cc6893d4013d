#include "CMapWindowPlacement.h"

#include <algorithm>

namespace {

// How many steps down and right a window of this width can go and stay whole.
int LastStep(const QSize& area, int nWidth)
{
    const int nAcross = (area.width() - nWidth) / CMapWindowPlacement::kStep;
    const int nDown = area.height() * (100 - CMapWindowPlacement::kMinHeightPercent) / 100 / CMapWindowPlacement::kStep;
    return std::max(0, std::min(nAcross, nDown));
}

} // namespace

QRect CMapWindowPlacement::PlaceNew(const QSize& area, int nWantedWidth, const QList<QPoint>& taken)
{
    const int nWidth = std::clamp(nWantedWidth, 1, std::max(1, area.width()));
    const int nLast = LastStep(area, nWidth);
    int nStep = static_cast<int>(taken.size()) % (nLast + 1);
    for (int n = 0; n <= nLast; ++n) {
        if (!taken.contains(QPoint(n * kStep, n * kStep))) {
            nStep = n;
            break;
        }
    }
    const int nOffset = nStep * kStep;
    return {nOffset, nOffset, nWidth, std::max(1, area.height() - nOffset)};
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
