#include "CLabelCache.h"

#include "CMapRenderer.h"

#include <QPaintDevice>
#include <QPainter>

bool CLabelCache::Suits(const QPainter& painter)
{
    const QPaintDevice* pDevice = painter.device();
    const int nType = pDevice ? pDevice->devType() : 0;
    return (nType == QInternal::Image || nType == QInternal::Widget || nType == QInternal::Pixmap) &&
           pDevice->devicePixelRatio() == 1.0;
}

CLabelCache& CLabelCache::Shared()
{
    // Painting happens on the GUI thread (or the one thread of quarvex-map) only.
    static CLabelCache cache;
    return cache;
}

const QImage& CLabelCache::Label(int nTile, const QFont& font)
{
    if (font != m_font || m_mapLabels.size() >= kMaxLabels) {
        m_mapLabels.clear();
        m_font = font;
    }
    auto [it, bNew] = m_mapLabels.try_emplace(nTile);
    if (bNew) {
        const QString text = CMapRenderer::TileLabel(nTile);
        const QFontMetrics metrics(font);
        // Glyph edges may reach a pixel or two past the box: a transparent margin keeps them.
        const QRect box(QPoint(kMargin, kMargin), metrics.size(Qt::TextSingleLine, text));
        QImage& image = it->second;
        image = QImage(box.size() + QSize(2 * kMargin, 2 * kMargin), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.fillRect(box, Qt::white);
        painter.setPen(CMapRenderer::kBoundary);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    return it->second;
}
