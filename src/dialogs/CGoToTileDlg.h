#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CGoToTileDlg;
}
class QLineEdit;

// Asks for a tile index (counted from 0, as the tile labels read).
class CGoToTileDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGoToTileDlg(QWidget* pParent);
    ~CGoToTileDlg() override;

    void accept() override;

    int m_nTile = 0;
    QLineEdit* m_editTile;

private:
    std::unique_ptr<Ui::CGoToTileDlg> m_pUi;
};
