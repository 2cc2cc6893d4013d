/*
 * Paints the tool bar's small pictures in code and takes the program icon from the Qt resources.
 * Each painted icon passes a lambda of QPainter calls to Draw, which prepares the surface and
 * wraps the result in a QIcon. Nothing is cached, so a call builds its icon anew. QPixmap needs a
 * GUI application, so call these functions after QApplication has been constructed.
 */
#include "CToolBarIcons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

QIcon Draw(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(16, 15);
    // A new pixmap's pixels are uninitialised; what the lambda leaves unpainted must be
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    draw(painter);
    return QIcon(pixmap);
}

} // namespace

QIcon CToolBarIcons::NewPage()
{
    return Draw([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
    });
}

QIcon CToolBarIcons::OpenFolder()
{
    return Draw([](QPainter& p) {
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 11, 9);
        p.setBrush(QColor(255, 230, 130));
        p.drawPolygon(QPolygon({{3, 7}, {15, 7}, {12, 13}, {1, 13}}));
        p.drawLine(9, 1, 13, 1);
        p.drawLine(13, 1, 13, 4);
    });
}

QIcon CToolBarIcons::Diskette()
{
    return Draw([](QPainter& p) {
        p.setBrush(QColor(40, 60, 150));
        // With a one-pixel pen the outline reaches one pixel past the size: 1 + 13 gives column
        // and row 14, the last row of 15.
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(4, 9, 7, 5);
    });
}

QIcon CToolBarIcons::Printer()
{
    return Draw([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 4);
    });
}

QIcon CToolBarIcons::Play()
{
    return Draw([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(40, 160, 60));
        p.drawPolygon(QPolygon({{4, 1}, {14, 7}, {4, 13}}));
    });
}

QIcon CToolBarIcons::Program()
{
    return QIcon(":/quarvex-editor.xpm");
}
