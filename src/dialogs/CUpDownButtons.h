#pragma once

#include <QWidget>

// An up-down control without a partner box: two small arrow buttons (and the Up and Down keys
// when it has the focus) that only report steps; the dialog decides what a step changes.
class CUpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit CUpDownButtons(QWidget* pParent = nullptr);

signals:
    // +1 for up, -1 for down.
    void Stepped(int nDelta);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
