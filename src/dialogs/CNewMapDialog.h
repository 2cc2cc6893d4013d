/*
 * Declares the new map dialog, whose value members hold defaults until accept() fills them, apart
 * from the background list and index, which are set up during construction.
 */
#pragma once

#include <QDialog>
#include <QDir>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CNewMapDialog;
}
class QComboBox;
class QLineEdit;

// Collects the settings of a new map. The view builds the map from the members after OK.
class CNewMapDialog : public QDialog {
    Q_OBJECT
public:
    CNewMapDialog(const QDir& dirGame, QWidget* pParent);
    ~CNewMapDialog() override;

    void accept() override;

    std::string m_strMapName;
    int m_nTileCount = 0;
    int m_nCodeKeyTileA = -1;
    int m_nCodeKeyTileB = -1;
    int m_nCodeKeyTileC = -1;
    std::vector<std::string> m_vecBackgroundFiles;
    int m_nBackgroundIndex = -1;

    // These point at widgets the form made as children of this dialog, so they are not to be
    // deleted through here.
    QLineEdit* m_editTileCount;
    QLineEdit* m_editMapName;
    QLineEdit* m_editCodeKeyTileC;
    QLineEdit* m_editCodeKeyTileB;
    QLineEdit* m_editCodeKeyTileA;
    QComboBox* m_cbBackground;

private:
    void ListBackgrounds(const QDir& dirGame);

    std::unique_ptr<Ui::CNewMapDialog> m_pUi;
};
