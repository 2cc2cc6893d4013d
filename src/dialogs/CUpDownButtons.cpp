/*
 * Offers steps up and down without holding a value: two auto-repeating arrow buttons and the Up
 * and Down keys all end in the Stepped signal, with 1 or -1.
 */
#include "CUpDownButtons.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

CUpDownButtons::CUpDownButtons(QWidget* pParent) : QWidget(pParent)
{
    setFocusPolicy(Qt::StrongFocus);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    for (auto [arrow, delta, name] : {std::tuple{Qt::UpArrow, 1, "up"}, std::tuple{Qt::DownArrow, -1, "down"}}) {
        auto* pButton = new QToolButton(this);
        pButton->setObjectName(name);
        pButton->setArrowType(arrow);
        pButton->setAutoRepeat(true);
        // The arrows take no focus, so a click on one does not move the keyboard away from where
        // it was.
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setFixedSize(16, 10);
        connect(pButton, &QToolButton::clicked, this, [this, d = delta] { emit Stepped(d); });
        pLayout->addWidget(pButton);
    }
}

void CUpDownButtons::SetSubject(const QString& strWhat)
{
    setAccessibleName(strWhat + " steps");
    // These are the object names set in the constructor; one changed there alone would leave its
    // arrow without an accessible name.
    for (auto [name, verb] : {std::pair{"up", "Increase "}, std::pair{"down", "Decrease "}}) {
        if (auto* pButton = findChild<QToolButton*>(name))
            pButton->setAccessibleName(verb + strWhat);
    }
}

void CUpDownButtons::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Up)
        emit Stepped(1);
    else if (pEvent->key() == Qt::Key_Down)
        emit Stepped(-1);
    else
        QWidget::keyPressEvent(pEvent);
}
