#pragma once

#include <QMenu>

#include <functional>
#include <utility>
#include <vector>

class QAction;

// View > Grid: the grid's step, one for the whole editor and all its map windows: off, a few
// common steps, or one of the designer's own; and a key that turns it off and back on at the step
// it had. Remembered in the settings as soon as it changes.
class CGridMenu : public QMenu {
    Q_OBJECT
public:
    static const QString kStepKey;
    static const QString kCustomStepKey;
    static const QString kLastStepKey;

    // action: the main window's action of a command id, from kGridOff to kGridToggle.
    CGridMenu(const std::function<QAction*(int)>& action, QWidget* pParent);

    // 0 when the grid is off.
    int Step() const { return m_nStep; }
    // A step of 0, or one that is not a grid's, turns the grid off.
    void SetStep(int nStep);
    // 0 until the designer chooses a step of their own.
    int CustomStep() const { return m_nCustomStep; }
    // The step of the designer's own, which the Custom item then names, and the grid's step now.
    void SetCustomStep(int nStep);

signals:
    void StepChanged(int nStep);

private:
    void Toggle();
    void AskCustomStep();
    void UpdateItems();
    bool IsPreset(int nStep) const;

    std::vector<std::pair<QAction*, int>> m_vecSteps; // Off and the common steps
    QAction* m_pCustom;
    QAction* m_pToggle;
    int m_nStep = 0;
    int m_nLastStep = 20;
    int m_nCustomStep = 0; // 0 until the designer chooses one
};
