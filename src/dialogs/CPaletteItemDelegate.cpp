#include "CPaletteItemDelegate.h"

#include "CContrast.h"

#include <QPainter>

void CPaletteItemDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain = option;
    const bool bCurrent = option.state & QStyle::State_Selected;
    // The style's own selection is a tint that fades when the list loses the keyboard; the
    // frame below takes its place.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(pPainter, plain, index);
    if (!bCurrent)
        return;
    pPainter->save();
    QPen pen(CContrast::Mark(option.palette, QPalette::Base), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    pPainter->setPen(pen);
    pPainter->setBrush(Qt::NoBrush);
    const int nInset = kFrameWidth / 2;
    pPainter->drawRect(option.rect.adjusted(nInset, nInset, -nInset - 1, -nInset - 1));
    pPainter->restore();
}
