#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for a grid step of the designer's own. A step that is not a whole number of pixels from
// 1 to 360 is refused in place, with the reason under the box: never changed into another step.
class CGridStepDlg : public QDialog {
    Q_OBJECT
public:
    CGridStepDlg(int nStep, QWidget* pParent);

    void accept() override;

    int m_nStep;
    QLineEdit* m_editStep;
    QLabel* m_labelWhy;
};
