#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <utility>

// Where map windows go in the free area beside the docks (area coordinates, from 0, 0): always
// wholly inside it, as wide as a whole map where the area allows and as tall as the area.
class CMapWindowPlacement {
public:
    // The offset from one cascaded window to the next.
    static constexpr int kStep = 28;
    // A cascade keeps each window at least this part of the area's width and height.
    static constexpr int kMinSizePercent = 60;
    // A window in a smaller area is moved back rather than made smaller than this.
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 180;

    // A new window that wants nWantedWidth (a whole map's width), given the top-left corners of the
    // windows already placed: the first free step of the cascade, the rest of the area below it.
    static QRect PlaceNew(const QSize& area, int nWantedWidth, const QList<QPoint>& taken);
    // The window's place once the area changed from oldArea to newArea: a side that reached as far
    // as the old area allowed follows the new one, and the window stays wholly inside.
    static QRect Refit(const QRect& window, const QSize& oldArea, const QSize& newArea, int nWantedWidth);

private:
    // One side's place and length in an area of nArea: {position, length}.
    static std::pair<int, int> FitAxis(int nPos, int nWanted, int nMin, int nArea);
};
