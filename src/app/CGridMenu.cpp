/*
 * Keeps the grid step in use, the last step that was on and the designer's own step, and mirrors
 * them in the menu's ticks and in the settings. Choosing an item, toggling and entering a custom
 * step all end in SetStep, which stores the step, refreshes the items and then emits StepChanged.
 * Step 0 means the grid is off.
 */
#include "CGridMenu.h"

#include "dialogs/CGridStepDlg.h"
#include "document/CEditorSettings.h"
#include "model/CGridSnap.h"
#include "resources/CommandIds.h"

#include <QActionGroup>
#include <QSettings>

#include <algorithm>

using namespace CommandIds;

const QString CGridMenu::kStepKey = CEditorSettings::kGridStepKey;
const QString CGridMenu::kCustomStepKey = CEditorSettings::kCustomGridStepKey;
const QString CGridMenu::kLastStepKey = "View/GridLastStep";

namespace {

// A stored step that is not a grid's reads as none.
int StoredStep(const QString& strKey, int nDefault)
{
    const int n = QSettings().value(strKey, nDefault).toInt();
    return CGridSnap::IsStep(n) ? n : 0;
}

} // namespace

CGridMenu::CGridMenu(const std::function<QAction*(int)>& action, QWidget* pParent)
    : QMenu("&Grid", pParent), m_pCustom(action(kGridCustom)), m_pToggle(action(kGridToggle))
{
    m_vecSteps = {{action(kGridOff), 0},
                  {action(kGrid5), 5},
                  {action(kGrid10), 10},
                  {action(kGrid20), 20},
                  {action(kGrid40), 40}};
    auto* pGroup = new QActionGroup(this);
    for (auto [pAction, nStep] : m_vecSteps) {
        pAction->setCheckable(true);
        pGroup->addAction(pAction);
        addAction(pAction);
        // Connected to triggered, which setChecked does not emit, so UpdateItems can move the
        // ticks without setting the step again.
        connect(pAction, &QAction::triggered, this, [this, nStep = nStep] { SetStep(nStep); });
    }
    m_pCustom->setCheckable(true);
    pGroup->addAction(m_pCustom);
    addAction(m_pCustom);
    connect(m_pCustom, &QAction::triggered, this, &CGridMenu::AskCustomStep);
    addSeparator();
    m_pToggle->setCheckable(true);
    addAction(m_pToggle);
    connect(m_pToggle, &QAction::triggered, this, &CGridMenu::Toggle);
    m_nStep = StoredStep(kStepKey, 0);
    m_nCustomStep = StoredStep(kCustomStepKey, 0);
    m_nLastStep = m_nStep > 0 ? m_nStep : StoredStep(kLastStepKey, 20);
    // A stored last step that is not valid reads as 0, and toggling would then never turn the grid
    // on.
    if (m_nLastStep == 0)
        m_nLastStep = 20;
    // Settings written by hand may name a step of one's own without it: the Custom item shows it.
    for (int n : {m_nLastStep, m_nStep}) {
        // The step in use comes second and wins: with a last step of 7 and a current step of 15,
        // the custom step becomes 15.
        if (n > 0 && !IsPreset(n))
            m_nCustomStep = n;
    }
    UpdateItems();
}

void CGridMenu::SetStep(int nStep)
{
    m_nStep = CGridSnap::IsStep(nStep) ? nStep : 0;
    // Turning the grid off leaves the last step alone, so Toggle can bring it back: 40, then 0,
    // then 40 again.
    if (m_nStep > 0)
        m_nLastStep = m_nStep;
    QSettings settings;
    settings.setValue(kStepKey, m_nStep);
    settings.setValue(kLastStepKey, m_nLastStep);
    UpdateItems();
    emit StepChanged(m_nStep);
}

void CGridMenu::Toggle()
{
    SetStep(m_nStep > 0 ? 0 : m_nLastStep);
}

void CGridMenu::AskCustomStep()
{
    CGridStepDlg dlg(m_nCustomStep > 0 ? m_nCustomStep : m_nLastStep, parentWidget());
    if (dlg.exec() != QDialog::Accepted) {
        // The click has already ticked Custom, although the step did not change.
        UpdateItems(); // the tick goes back where it was
        return;
    }
    SetCustomStep(dlg.m_nStep);
}

void CGridMenu::SetCustomStep(int nStep)
{
    if (!CGridSnap::IsStep(nStep))
        return;
    // Set before SetStep, whose UpdateItems writes this number into the Custom item's text.
    m_nCustomStep = nStep;
    QSettings().setValue(kCustomStepKey, m_nCustomStep);
    SetStep(m_nCustomStep);
}

bool CGridMenu::IsPreset(int nStep) const
{
    return std::any_of(m_vecSteps.begin(), m_vecSteps.end(), [nStep](const auto& s) { return s.second == nStep; });
}

void CGridMenu::UpdateItems()
{
    for (auto [pAction, nStep] : m_vecSteps)
        pAction->setChecked(nStep == m_nStep);
    // A step of one's own that is also a common one ticks the common item.
    m_pCustom->setChecked(!IsPreset(m_nStep));
    m_pCustom->setText(m_nCustomStep > 0
                           ? QString("&Custom (%1 Pixel%2)...").arg(m_nCustomStep).arg(m_nCustomStep == 1 ? "" : "s")
                           : QString("&Custom..."));
    m_pToggle->setChecked(m_nStep > 0);
}
