#pragma once

#include <QLabel>

// A one-line label whose text never widens its window: what does not fit is elided in the middle
// (a picture's name keeps its start, a count its end), and the whole text is its tool tip.
class CElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit CElidedLabel(QWidget* pParent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn at the label's width now.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
