#pragma once

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class CGameObjectPropertiesDialog;
}
class CGameObject;
class CUpDownButtons;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Edits one placed object: its position within its tile, its collidable flag, and a door's key
// or a gate's marker. Everything is written to the object with OK; Cancel changes nothing.
class CGameObjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CGameObjectPropertiesDialog(QWidget* pParent);
    ~CGameObjectPropertiesDialog() override;

    // The object to edit; call before running the dialog.
    void SetObject(CGameObject* pObject);
    void accept() override;

    QPushButton* m_btnCenterY;
    QPushButton* m_btnCenterX;
    CUpDownButtons* m_spinY;
    QLineEdit* m_editY;
    CUpDownButtons* m_spinX;
    QLineEdit* m_editX;
    QLineEdit* m_editType;
    QLineEdit* m_editTile;
    QLineEdit* m_editNumber;
    QLineEdit* m_editName;
    CGameObject* m_pObject = nullptr;
    bool m_bCollidable = false;

private:
    void Fill();
    void OnCollidable();
    void OnStep(QLineEdit* pEdit, int nDelta, int nLimit);
    void OnCenterX();
    void OnCenterY();
    // Key or marker n (1 to 3) of a door or gate; other types are told no.
    void OnChoice(int n, bool bKey);
    bool IsType(char c) const;
    void SetChecked(const std::array<QRadioButton*, 3>& buttons, int n);

    std::unique_ptr<Ui::CGameObjectPropertiesDialog> m_pUi;
    std::array<QRadioButton*, 3> m_arrKeys;
    std::array<QRadioButton*, 3> m_arrMarkers;
    int m_nChosenSubtype = 0; // the key or marker chosen in this run, 0 for none
};
