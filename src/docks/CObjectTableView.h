#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

// The Objects dock's table, whose selection is the map's. The keys move the current row alone, so
// that walking the rows leaves the map as it is; Enter or Space selects the current row (with
// Shift, the rows from the last one picked), Ctrl+Space adds it or takes it out. Tab leaves the
// table. The mouse selects as in any table.
class CObjectTableView : public QTableView {
    Q_OBJECT
public:
    explicit CObjectTableView(QWidget* pParent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* pEvent) const override;
    QModelIndex moveCursor(CursorAction eAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    // Where a Shift+Enter or Shift+Space range starts.
    QPersistentModelIndex m_anchor;
    // Set while a key other than those that pick moves the current row.
    bool m_bMovingOnly = false;
};
