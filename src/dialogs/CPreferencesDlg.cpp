/*
 * Edits a copy of the editor's settings and hands it on once it has been checked. Show writes the
 * settings into the boxes and ReadGeneralPage reads the boxes back into a new CEditorSettings.
 * Apply runs that, then the callbacks of pages added with AddPage, and only then saves and calls
 * m_apply. m_settings is what the interval boxes are compared with to see whether they were
 * changed, and it moves on only after a successful Apply.
 */
#include "CPreferencesDlg.h"

#include "CContrast.h"
#include "CTextFit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace {

// The grid's steps as View > Grid offers them; -1 is the designer's own.
constexpr int kCustom = -1;
// The number becomes the item's data, so Show and ReadGeneralPage work with pixels and do not
// depend on the order of the rows.
const std::pair<const char*, int> kGridSteps[] = {{"Off", 0},        {"5 pixels", 5},   {"10 pixels", 10},
                                                  {"20 pixels", 20}, {"40 pixels", 40}, {"Custom", kCustom}};

// Whole seconds as whole numbers; a stored value that is not one (written by hand) as it is.
QString SecondsText(int nMilliseconds)
{
    // Dividing by 1000.0 keeps fractions: 2500 gives 2.5, while 3000 gives 3 with no trailing
    // zeros. ReadGeneralPage compares the boxes with this same text to find out whether they were
    // edited.
    return QString::number(nMilliseconds / 1000.0);
}

QLineEdit* NewBox(const char* pszName, const QString& strAccessibleName, QWidget* pParent)
{
    auto* pBox = new QLineEdit(pParent);
    pBox->setObjectName(pszName);
    pBox->setAccessibleName(strAccessibleName);
    return pBox;
}

} // namespace

CPreferencesDlg::CPreferencesDlg(const CEditorSettings& settings, std::function<void(const CEditorSettings&)> apply,
                                 QWidget* pParent)
    : QDialog(pParent), m_tabs(new QTabWidget(this)), m_settings(settings), m_apply(std::move(apply))
{
    setWindowTitle("Preferences");
    m_tabs->setObjectName("m_tabs");
    m_tabs->setAccessibleName("Preferences pages");
    m_pGeneral = CreateGeneralPage();
    m_tabs->addTab(m_pGeneral, "&General");
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_buttons->setObjectName("m_buttons");
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CPreferencesDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CPreferencesDlg::reject);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CPreferencesDlg::Apply);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_tabs);
    pLayout->addWidget(m_buttons);
    // Needs the general page in place, since it writes into that page's boxes.
    Show(settings);
    m_editGameFolder->setFocus();
}

QWidget* CPreferencesDlg::CreateGeneralPage()
{
    auto* pPage = new QWidget;
    pPage->setObjectName("GeneralPage");

    auto* pFolderGroup = new QGroupBox("Game folder", pPage);
    m_editGameFolder = NewBox("m_editGameFolder", "Game folder, the one that holds images/game/", pFolderGroup);
    m_btnBrowse = new QPushButton("&Browse...", pFolderGroup);
    m_btnBrowse->setObjectName("m_btnBrowse");
    m_btnBrowse->setAccessibleName("Browse for the game folder");
    connect(m_btnBrowse, &QPushButton::clicked, this, &CPreferencesDlg::OnBrowse);
    auto* pFolderLabel = new QLabel("Game &folder, the one that holds images/game/:", pFolderGroup);
    pFolderLabel->setBuddy(m_editGameFolder);
    auto* pFolderRow = new QHBoxLayout;
    pFolderRow->addWidget(m_editGameFolder, 1);
    pFolderRow->addWidget(m_btnBrowse);
    // What "at once" can mean for the pictures: they are loaded into each map window as it opens.
    auto* pFolderNote = new QLabel(kGameFolderNote, pFolderGroup);
    pFolderNote->setObjectName("GameFolderNote");
    pFolderNote->setWordWrap(true);
    m_labelGameFolderWhy = NewWhyLabel("m_labelGameFolderWhy", m_editGameFolder);
    auto* pFolder = new QVBoxLayout(pFolderGroup);
    pFolder->addWidget(pFolderLabel);
    pFolder->addLayout(pFolderRow);
    pFolder->addWidget(m_labelGameFolderWhy);
    pFolder->addWidget(pFolderNote);

    auto* pRecoveryGroup = new QGroupBox("Recovery copies", pPage);
    m_editIdle = NewBox("m_editIdle", "Seconds without edits before a recovery copy", pRecoveryGroup);
    m_editMax = NewBox("m_editMax", "Longest seconds between recovery copies while editing", pRecoveryGroup);
    auto* pRecovery = new QFormLayout(pRecoveryGroup);
    pRecovery->addRow("Save a recovery copy after this many seconds &without edits:", m_editIdle);
    m_labelIdleWhy = NewWhyLabel("m_labelIdleWhy", m_editIdle);
    pRecovery->addRow(m_labelIdleWhy);
    pRecovery->addRow("and at &least every this many seconds while editing:", m_editMax);
    m_labelMaxWhy = NewWhyLabel("m_labelMaxWhy", m_editMax);
    pRecovery->addRow(m_labelMaxWhy);

    auto* pGridGroup = new QGroupBox("Grid", pPage);
    m_cbGridStep = new QComboBox(pGridGroup);
    m_cbGridStep->setObjectName("m_cbGridStep");
    m_cbGridStep->setAccessibleName("Grid step");
    for (auto [pszText, nStep] : kGridSteps)
        m_cbGridStep->addItem(pszText, nStep);
    m_editCustomStep = NewBox("m_editCustomStep", "Custom grid step in pixels", pGridGroup);
    // Connected after the items are in: the first addItem changes the current index, and
    // UpdateCustomStep uses m_labelGridWhy, which is not created until a few lines below.
    connect(m_cbGridStep, &QComboBox::currentIndexChanged, this, &CPreferencesDlg::UpdateCustomStep);
    auto* pGrid = new QFormLayout(pGridGroup);
    pGrid->addRow("Grid &step:", m_cbGridStep);
    pGrid->addRow("&Custom step in pixels (1 to 360):", m_editCustomStep);
    m_labelGridWhy = NewWhyLabel("m_labelGridWhy", m_editCustomStep);
    pGrid->addRow(m_labelGridWhy);

    auto* pClickGroup = new QGroupBox("Selection", pPage);
    auto* pClickLabel = new QLabel("A plain click on an object:", pClickGroup);
    m_radioAdds = new QRadioButton("a&dds it to the selection", pClickGroup);
    m_radioAdds->setObjectName("m_radioAdds");
    m_radioAdds->setAccessibleName("A plain click on an object adds it to the selection");
    m_radioReplaces = new QRadioButton("re&places the selection", pClickGroup);
    m_radioReplaces->setObjectName("m_radioReplaces");
    m_radioReplaces->setAccessibleName("A plain click on an object replaces the selection");
    auto* pClick = new QVBoxLayout(pClickGroup);
    pClick->addWidget(pClickLabel);
    pClick->addWidget(m_radioAdds);
    pClick->addWidget(m_radioReplaces);

    auto* pLayout = new QVBoxLayout(pPage);
    for (QGroupBox* pGroup : {pFolderGroup, pRecoveryGroup, pGridGroup, pClickGroup})
        pLayout->addWidget(pGroup);
    pLayout->addStretch();
    // Reading order: the boxes top to bottom, each row left to right.
    QWidget* const order[] = {m_editGameFolder, m_btnBrowse,      m_editIdle,  m_editMax,
                              m_cbGridStep,     m_editCustomStep, m_radioAdds, m_radioReplaces};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    return pPage;
}

// Makes the hidden label that explains a refused value of pBox. It becomes a child of the box's
// parent, so the box must exist first. It clears itself when the user types in the box; text set
// by code leaves it alone, so code that calls setText has to clear it.
QLabel* CPreferencesDlg::NewWhyLabel(const char* pszName, QLineEdit* pBox)
{
    auto* pWhy = new QLabel(pBox->parentWidget());
    pWhy->setObjectName(pszName);
    pWhy->setWordWrap(true);
    pWhy->hide();
    // A dark red, or a light one where the theme is dark, that stays readable on the dialog.
    QPalette why = pWhy->palette();
    why.setColor(QPalette::WindowText, CContrast::Readable(QColor(0xb0, 0, 0), why.color(QPalette::Window)));
    pWhy->setPalette(why);
    // A refused value is explained until the designer types again.
    connect(pBox, &QLineEdit::textEdited, pWhy, [pWhy] {
        pWhy->clear();
        pWhy->hide();
    });
    return pWhy;
}

// Picks the combo entry whose data equals the stored step. A step of 15 has no entry, so Custom is
// chosen and the box shows 15; a step of 10 picks 10 pixels and the box shows the stored custom
// step, or stays empty if that is not above 0.
void CPreferencesDlg::Show(const CEditorSettings& settings)
{
    m_editGameFolder->setText(QDir::toNativeSeparators(settings.m_strGameFolder));
    m_editIdle->setText(SecondsText(settings.m_nIdleMilliseconds));
    m_editMax->setText(SecondsText(settings.m_nMaxMilliseconds));
    const int nStep = settings.m_nGridStep;
    const int nIndex = m_cbGridStep->findData(nStep);
    m_cbGridStep->setCurrentIndex(nIndex >= 0 ? nIndex : m_cbGridStep->findData(kCustom));
    const int nCustom = nIndex < 0 ? nStep : settings.m_nCustomGridStep;
    m_editCustomStep->setText(nCustom > 0 ? QString::number(nCustom) : QString());
    // Called directly because setCurrentIndex sends no signal when the index does not change, as
    // with a step of 0, whose entry is already current.
    UpdateCustomStep();
    (settings.m_bPlainClickReplaces ? m_radioReplaces : m_radioAdds)->setChecked(true);
}

void CPreferencesDlg::UpdateCustomStep()
{
    m_editCustomStep->setEnabled(m_cbGridStep->currentData().toInt() == kCustom);
    // A reason left under a disabled box would speak of a value that is no longer used.
    if (!m_editCustomStep->isEnabled()) {
        m_labelGridWhy->clear();
        m_labelGridWhy->hide();
    }
}

void CPreferencesDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    CTextFit::Fit(this);
}

void CPreferencesDlg::FitToText()
{
    // The reasons just shown are given the height they need at the width the dialog has now: each
    // label its lines, and the page, which a tab does not pass up, its height for that width.
    CTextFit::Fit(this);
    const int nHeight = layout()->totalHeightForWidth(width());
    // The dialog only grows here; a height that is already enough is kept.
    if (nHeight > height())
        resize(width(), nHeight);
}

// Pages are checked in the order they were added. The tab widget takes ownership of pPage, and the
// vector keeps a bare pointer for bringing it to the front.
void CPreferencesDlg::AddPage(QWidget* pPage, const QString& strTitle, std::function<bool()> apply)
{
    m_tabs->addTab(pPage, strTitle);
    m_vecPages.push_back({pPage, std::move(apply)});
}

// Does nothing until SetBrowse has supplied a chooser. The box shows native separators while the
// chooser is given forward slashes, hence the conversion each way.
void CPreferencesDlg::OnBrowse()
{
    if (!m_browse)
        return;
    const QString folder = m_browse(QDir::fromNativeSeparators(m_editGameFolder->text().trimmed()));
    if (folder.isEmpty())
        return;
    m_editGameFolder->setText(QDir::toNativeSeparators(folder));
    // setText does not send textEdited, so the label would otherwise keep its old reason.
    m_labelGameFolderWhy->clear();
    m_labelGameFolderWhy->hide();
}

// Starts from the stored settings, so fields without a box here carry over. Checking goes on after
// a refusal so that the other boxes get their reasons in the same pass; refused keeps them in page
// order, and the first one gets the keyboard. On false, settings may be partly filled and is not
// to be used.
bool CPreferencesDlg::ReadGeneralPage(CEditorSettings& settings)
{
    settings = m_settings;
    std::vector<std::pair<QLineEdit*, QLabel*>> refused;
    const auto refuse = [&refused](QLineEdit* pBox, QLabel* pWhy, const QString& strWhy) {
        pWhy->setText(strWhy);
        pWhy->show();
        refused.emplace_back(pBox, pWhy);
    };
    const QString folder = QDir::fromNativeSeparators(m_editGameFolder->text().trimmed());
    if (const QString why = CEditorSettings::GameFolderProblem(folder); !why.isEmpty())
        refuse(m_editGameFolder, m_labelGameFolderWhy, why);
    else
        settings.m_strGameFolder = QDir(folder).absolutePath();
    // A box left as it was shown keeps the stored value, even one no box could give.
    QString why;
    // Stays true while neither interval was refused; comparing the two after a refusal would set
    // one against a value the user did not enter.
    bool bIntervals = true;
    if (m_editIdle->text() != SecondsText(m_settings.m_nIdleMilliseconds) &&
        !CEditorSettings::ReadIdleSeconds(m_editIdle->text(), settings.m_nIdleMilliseconds, why)) {
        refuse(m_editIdle, m_labelIdleWhy, why);
        bIntervals = false;
    }
    if (m_editMax->text() != SecondsText(m_settings.m_nMaxMilliseconds) &&
        !CEditorSettings::ReadMaxSeconds(m_editMax->text(), settings.m_nMaxMilliseconds, why)) {
        refuse(m_editMax, m_labelMaxWhy, why);
        bIntervals = false;
    }
    if (bIntervals) {
        why = CEditorSettings::IntervalsProblem(settings.m_nIdleMilliseconds, settings.m_nMaxMilliseconds);
        // Each interval was accepted alone but the pair was not; the reason goes under the second
        // box.
        if (!why.isEmpty())
            refuse(m_editMax, m_labelMaxWhy, why);
    }
    // Custom arrives as -1 and has to be replaced by the typed number. Typing 15 sets both the
    // step and the custom step to 15; choosing 10 pixels leaves the stored custom step as it was.
    settings.m_nGridStep = m_cbGridStep->currentData().toInt();
    if (settings.m_nGridStep == kCustom) {
        if (CEditorSettings::ReadGridStep(m_editCustomStep->text(), settings.m_nGridStep, why))
            settings.m_nCustomGridStep = settings.m_nGridStep;
        else
            refuse(m_editCustomStep, m_labelGridWhy, why);
    }
    settings.m_bPlainClickReplaces = m_radioReplaces->isChecked();
    if (refused.empty())
        return true;
    // The general page comes to the front first, so that the reasons and the box given the
    // keyboard can be seen.
    m_tabs->setCurrentWidget(m_pGeneral);
    FitToText();
    refused.front().first->setFocus();
    refused.front().first->selectAll();
    return false;
}

// Works on a local copy, so a refusal on any page leaves m_settings and the saved general settings
// unchanged.
bool CPreferencesDlg::Apply()
{
    CEditorSettings settings;
    if (!ReadGeneralPage(settings))
        return false;
    // Each page shown while it checks what it holds, so that a box it refuses can take the keyboard.
    QWidget* pShown = m_tabs->currentWidget();
    for (const SPage& page : m_vecPages) {
        m_tabs->setCurrentWidget(page.pPage);
        if (!page.apply())
            return false;
    }
    // Reached only when no page refused; a page that refuses stays in front.
    m_tabs->setCurrentWidget(pShown);
    settings.Save();
    // The next Apply looks for changes from these values on.
    m_settings = settings;
    if (m_apply)
        m_apply(settings);
    return true;
}

void CPreferencesDlg::accept()
{
    if (Apply())
        QDialog::accept();
}
