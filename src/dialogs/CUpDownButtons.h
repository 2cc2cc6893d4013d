#pragma once

#include <QWidget>

// An up-down control without a partner box: two small arrow buttons (and the Up and Down keys
// when it has the focus) that only report steps; the dialog decides what a step changes.
class CUpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit CUpDownButtons(QWidget* pParent = nullptr);
    // Names the arrows after what they step ("Increase X"), for screen readers: the arrows
    // alone say nothing of which box they change.
    void SetSubject(const QString& strWhat);

signals:
    // +1 for up, -1 for down.
    void Stepped(int nDelta);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
