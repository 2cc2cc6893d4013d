#include "CSpokenStatus.h"

#include "CSpokenItem.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

// Enough for a screen reader that reads an item a moment after it was told of it.
constexpr size_t kKeptItems = 4;

} // namespace

CSpokenStatus::CSpokenStatus(QStatusBar* pBar, QLabel* pIdle) : QObject(pBar), m_pBar(pBar)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kQuietMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CSpokenStatus::Speak);
    // The bar paints a note over its label: the label holds the same words for those who read it.
    connect(pBar, &QStatusBar::messageChanged, pIdle,
            [pIdle](const QString& strText) { pIdle->setText(strText.isEmpty() ? QString("Ready") : strText); });
}

CSpokenStatus::~CSpokenStatus()
{
    Forget(0);
    for (const auto& [pControl, nBar] : m_bars)
        QAccessible::deleteAccessibleInterface(nBar);
}

void CSpokenStatus::Say(const QString& strText)
{
    m_pBar->showMessage(strText, kShownMilliseconds);
    if (strText.isEmpty())
        return;
    m_strPending = strText;
    m_timer.start();
}

void CSpokenStatus::Speak()
{
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus)
        return;
    // A new item each time: a screen reader says nothing when the focus moves to where it is.
    auto* pItem = new CSpokenItem(pFocus, BarOf(pFocus), m_strPending, ++m_nSpoken % 2 == 0);
    m_spoken.push_back(QAccessible::registerAccessibleInterface(pItem));
    QAccessibleEvent event(pItem, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    Forget(kKeptItems);
    emit Spoken(m_spoken.back());
}

QAccessible::Id CSpokenStatus::BarOf(QWidget* pControl)
{
    // One for as long as the control lives: a new bar each time would be a new place to Orca,
    // which would then say the control again before each sentence.
    if (const auto it = m_bars.find(pControl); it != m_bars.end())
        return it->second;
    const QAccessible::Id nBar = QAccessible::registerAccessibleInterface(new CSpokenItem(pControl));
    m_bars[pControl] = nBar;
    connect(pControl, &QObject::destroyed, this, [this, pControl] {
        QAccessible::deleteAccessibleInterface(m_bars[pControl]);
        m_bars.erase(pControl);
    });
    return nBar;
}

void CSpokenStatus::Forget(size_t nKept)
{
    while (m_spoken.size() > nKept) {
        QAccessible::deleteAccessibleInterface(m_spoken.front());
        m_spoken.pop_front();
    }
}
