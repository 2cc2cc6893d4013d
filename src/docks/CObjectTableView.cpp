#include "CObjectTableView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

bool IsPickKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Space || nKey == Qt::Key_Select;
}

} // namespace

CObjectTableView::CObjectTableView(QWidget* pParent) : QTableView(pParent)
{
    // A table walks its cells with Tab by default: it would never give the focus back.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QItemSelectionModel::SelectionFlags CObjectTableView::selectionCommand(const QModelIndex& index,
                                                                       const QEvent* pEvent) const
{
    // The selection is the map's: a key that moves only moves, the arrows as much as a typed
    // search (which asks with no event). Qt still moves the current row on NoUpdate, as it does
    // for Ctrl+arrows; the mouse and the code select as before.
    return m_bMovingOnly ? QItemSelectionModel::NoUpdate : QTableView::selectionCommand(index, pEvent);
}

QModelIndex CObjectTableView::moveCursor(CursorAction eAction, Qt::KeyboardModifiers modifiers)
{
    // Rows are what the table is about: Home and End go to the first and last of them.
    if (eAction == MoveHome || eAction == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(eAction, modifiers);
}

void CObjectTableView::keyPressEvent(QKeyEvent* pEvent)
{
    const QModelIndex current = currentIndex();
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    if (!IsPickKey(pEvent->key()) || !current.isValid() || (modifiers & ~Qt::ShiftModifier)) {
        // Ctrl+Space adds the row or takes it out, as Qt does it; a range goes on from there.
        const bool bToggle = pEvent->key() == Qt::Key_Space && modifiers == Qt::ControlModifier;
        if (bToggle)
            m_anchor = current;
        const QScopedValueRollback moving(m_bMovingOnly, !bToggle);
        QTableView::keyPressEvent(pEvent);
        return;
    }
    const bool bRange = (modifiers & Qt::ShiftModifier) && m_anchor.isValid();
    const int nFirst = bRange ? std::min(m_anchor.row(), current.row()) : current.row();
    const int nLast = bRange ? std::max(m_anchor.row(), current.row()) : current.row();
    if (!bRange)
        m_anchor = current;
    const QItemSelection rows(model()->index(nFirst, 0), model()->index(nLast, model()->columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    pEvent->accept();
}

void CObjectTableView::mousePressEvent(QMouseEvent* pEvent)
{
    QTableView::mousePressEvent(pEvent);
    if (!(pEvent->modifiers() & Qt::ShiftModifier))
        m_anchor = indexAt(pEvent->position().toPoint());
}
