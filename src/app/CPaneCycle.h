#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QDockWidget;
class QWidget;

// Moves the keyboard between the panes of the main window, as F6 and Shift+F6 do in desktop
// programs: the active map window's view, then the docks in a fixed order, skipping those that
// are closed. Each dock takes the keyboard on a control of its own choosing; Escape in a dock
// gives it back to the map view.
class CPaneCycle : public QObject {
    Q_OBJECT
public:
    struct SPane {
        QDockWidget* pDock;
        // The control that takes the keyboard in the dock; null for the dock's first one.
        std::function<QWidget*()> firstControl;
    };

    // view: the active map window's view, or null with none.
    CPaneCycle(std::function<QWidget*()> view, std::vector<SPane> panes, QObject* pParent);

    void Next();
    void Previous();
    // Gives the keyboard to the dock, when it is shown; false when it could not take it.
    bool Enter(QDockWidget* pDock);
    void BackToView();

private:
    // The pane holding the keyboard: 0 the view, i + 1 the dock m_vecPanes[i]; -1 for none.
    int Current() const;
    void Move(int nStep);
    // Gives the keyboard to pane n; false when it is closed or has nothing to take it.
    bool Focus(int nPane);
    QWidget* Control(const SPane& pane) const;

    std::function<QWidget*()> m_view;
    std::vector<SPane> m_vecPanes;
};
