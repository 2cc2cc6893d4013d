#pragma once

#include "catalogue/CObjectKind.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

namespace Ui {
class CGameObjectPropertiesDialog;
}
class CGameObject;
class CUpDownButtons;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Edits one placed object: its position within its tile, its collidable flag, and a door's key
// or a gate's marker. Everything is written to the object with OK; Cancel changes nothing.
// Given several objects it edits them all: a field whose value differs among them shows as mixed
// (an empty box, a half-ticked Collidable) and is left alone unless the designer changes it.
class CGameObjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CGameObjectPropertiesDialog(QWidget* pParent);
    ~CGameObjectPropertiesDialog() override;

    // The object to edit; call before running the dialog.
    void SetObject(CGameObject* pObject);
    // The objects to edit together; one of them is the same as SetObject.
    void SetObjects(const std::vector<CGameObject*>& objects);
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
    // With several objects: Collidable, which can be half ticked when it differs among them.
    QCheckBox* m_checkCollidable;

private:
    void Fill();
    void FillSeveral();
    void AcceptSeveral();
    // Any of the objects (all, when there are several) whose subtype means this (a key, a marker).
    bool AnyWithSubtype(CObjectKind::ESubtype eSubtype) const;
    // The key or the marker chosen in this run for the object, by its kind; 0 for none.
    int ChosenFor(const CGameObject& o) const;
    void OnCollidable();
    void OnStep(QLineEdit* pEdit, int nDelta, int nLimit);
    void OnCenterX();
    void OnCenterY();
    // Key or marker n (1 to 3) of a door or gate; other types are told no.
    void OnChoice(int n, bool bKey);
    void SetChecked(const std::array<QRadioButton*, 3>& buttons, int n);

    std::unique_ptr<Ui::CGameObjectPropertiesDialog> m_pUi;
    std::array<QRadioButton*, 3> m_arrKeys;
    std::array<QRadioButton*, 3> m_arrMarkers;
    // The key and the marker chosen in this run, 0 for none.
    int m_nChosenKey = 0;
    int m_nChosenMarker = 0;
    std::vector<CGameObject*> m_vecObjects; // several, or empty
    QString m_strInitialX;
    QString m_strInitialY;
    bool m_bCenterX = false;
    bool m_bCenterY = false;
};
