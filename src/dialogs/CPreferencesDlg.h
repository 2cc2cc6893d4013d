#pragma once

#include "document/CEditorSettings.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Edit > Preferences: the editor's settings in one place, a page each, applied at once with OK or
// Apply. A value that cannot be kept is refused in place, with the reason under its box, and
// nothing is stored until every page accepts what it holds.
class CPreferencesDlg : public QDialog {
    Q_OBJECT
public:
    // apply: makes the stored settings the editor's own, at once.
    CPreferencesDlg(const CEditorSettings& settings, std::function<void(const CEditorSettings&)> apply,
                    QWidget* pParent);

    // A page of settings of its own, after the general one. apply keeps what the page holds, or
    // refuses it with false, having said why on the page and given its box the keyboard; it runs
    // on OK and Apply once the general page's values are found good, before they are stored.
    void AddPage(QWidget* pPage, const QString& strTitle, std::function<bool()> apply);
    // Asks for a folder from strFrom, giving it or an empty text when cancelled: what Browse... does.
    void SetBrowse(std::function<QString(const QString& strFrom)> browse) { m_browse = std::move(browse); }
    // Checks every page and, when all accept, stores and applies the settings; false when one is
    // refused, which the dialog then shows.
    bool Apply();
    void accept() override;

    static constexpr const char* kGameFolderNote =
        "Map windows open now keep their pictures; new map windows and the next start use this folder.";

    QTabWidget* m_tabs;
    QLineEdit* m_editGameFolder;
    QPushButton* m_btnBrowse;
    QLabel* m_labelGameFolderWhy;
    QLineEdit* m_editIdle;
    QLabel* m_labelIdleWhy;
    QLineEdit* m_editMax;
    QLabel* m_labelMaxWhy;
    QComboBox* m_cbGridStep;
    QLineEdit* m_editCustomStep;
    QLabel* m_labelGridWhy;
    QRadioButton* m_radioAdds;
    QRadioButton* m_radioReplaces;
    QDialogButtonBox* m_buttons;

protected:
    // The note under the game folder box wraps: it has its lines from the start.
    void showEvent(QShowEvent* pEvent) override;

private:
    struct SPage {
        QWidget* pPage;
        std::function<bool()> apply;
    };

    QWidget* CreateGeneralPage();
    QLabel* NewWhyLabel(const char* pszName, QLineEdit* pBox);
    void Show(const CEditorSettings& settings);
    // The general page's values, or false after saying why under each box refused.
    bool ReadGeneralPage(CEditorSettings& settings);
    void OnBrowse();
    void UpdateCustomStep();
    void FitToText();

    CEditorSettings m_settings; // as stored, last
    std::function<void(const CEditorSettings&)> m_apply;
    std::function<QString(const QString&)> m_browse;
    QWidget* m_pGeneral = nullptr;
    std::vector<SPage> m_vecPages;
};
