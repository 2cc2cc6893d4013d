#pragma once

#include <QDialog>
#include <QDir>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CSetBackgroundTileDialog;
}
class QComboBox;

// The modeless window in which the designer picks another background for the map. OK hides it
// and reports the choice; Cancel hides it and keeps the last choice.
class CSetBackgroundTileDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSetBackgroundTileDialog(QWidget* pOwner);
    ~CSetBackgroundTileDialog() override;

    // Lists the backgrounds; says so when there are none.
    void Initialise(const QDir& dirGame);
    void accept() override;

    std::vector<std::string> m_vecBackgroundFiles;
    int m_nBackgroundIndex = -1;
    QComboBox* m_cbBackground;

signals:
    void BackgroundChosen(const std::string& strFileName);

private:
    std::unique_ptr<Ui::CSetBackgroundTileDialog> m_pUi;
};
