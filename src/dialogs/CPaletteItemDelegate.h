#pragma once

#include <QStyledItemDelegate>

// Draws the palette's pictures with the current item framed in the highlight colour, bold
// enough to find at a glance and the same whether or not the list has the keyboard.
class CPaletteItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kFrameWidth = 3;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
