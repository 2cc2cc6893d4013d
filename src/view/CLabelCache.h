#pragma once

#include <QFont>
#include <QImage>

#include <unordered_map>

class QPainter;

// The tile labels as pictures, drawn once for each tile number and font: laying text out on
// every paint costs as much as blitting a whole window of pictures. For one-to-one raster surfaces
// only; a printer gets its text drawn.
class CLabelCache {
public:
    static constexpr int kMargin = 2;

    // Whether the painter's surface may take cached pictures.
    static bool Suits(const QPainter& painter);
    // The label of tile nTile in the painter's font: opaque text on white, the box that
    // QFontMetrics gives it, with a margin of kMargin around it; drawn kMargin up and left.
    const QImage& Label(int nTile, const QFont& font);
    static CLabelCache& Shared();

private:
    // Enough for every label a long session scrolls past; dropped whole beyond it.
    static constexpr size_t kMaxLabels = 4096;

    QFont m_font;
    std::unordered_map<int, QImage> m_mapLabels;
};
