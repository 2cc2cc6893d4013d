#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QAction;
class QMdiArea;
class QMenu;

// The end of the Window menu: one item per map window, numbered, the active one ticked, made
// afresh each time the menu opens.
class CWindowMenu : public QObject {
    Q_OBJECT
public:
    CWindowMenu(QMenu* pMenu, QMdiArea* pArea);

private:
    void Refill();

    QMenu* m_pMenu;
    QMdiArea* m_pArea;
    std::vector<QPointer<QAction>> m_vecWindowActions;
};
