#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QSize;

// Keeps the map windows wholly inside the main window's area beside the docks: places each new
// one, follows the area as it changes, cascades them on request and places those that came while
// they were tabs. The geometry itself is CMapWindowPlacement's.
class CMapWindowArranger : public QObject {
    Q_OBJECT
public:
    explicit CMapWindowArranger(QMdiArea* pArea);
    ~CMapWindowArranger() override;

    // A window just added to the area; one added before Start() waits for it.
    void Place(QMdiSubWindow* pWindow);
    // Once the area has its size: the windows added so far, each beside the ones before it.
    void Start();
    void Cascade();
    // Places anew the windows that are not wholly inside the area.
    void BringInside();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void PlaceAmong(QMdiSubWindow* pWindow, const QList<QPoint>& taken);
    bool IsArranged(const QMdiSubWindow* pWindow) const;
    void Refit(const QSize& oldArea, const QSize& newArea);

    QMdiArea* m_pArea;
    QPointer<QWidget> m_pViewport;
    bool m_bStarted = false;
};
