/*
 * Answers accessibility queries for a status bar or for a sentence in one, told apart by whether
 * m_nBar is 0. Once the owner is gone, its window is null, its rectangle empty and its state
 * invisible.
 */
#include "CSpokenItem.h"

#include <QWindow>

CSpokenItem::CSpokenItem(QWidget* pOwner) : m_pOwner(pOwner) {}

CSpokenItem::CSpokenItem(QWidget* pOwner, QAccessible::Id nBar, const QString& strText, bool bNarrower)
    : m_pOwner(pOwner), m_nBar(nBar), m_strText(strText), m_bNarrower(bNarrower)
{}

QWindow* CSpokenItem::window() const
{
    return m_pOwner ? m_pOwner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CSpokenItem::parent() const
{
    // The chain upwards runs from the sentence to its bar, and from the bar to the control.
    if (m_nBar != 0)
        return QAccessible::accessibleInterface(m_nBar);
    return m_pOwner ? QAccessible::queryAccessibleInterface(m_pOwner) : nullptr;
}

QString CSpokenItem::text(QAccessible::Text eText) const
{
    return eText == QAccessible::Name ? m_strText : QString();
}

QRect CSpokenItem::rect() const
{
    if (!m_pOwner)
        return {};
    // For a control 200 pixels wide, a narrower item reports 199.
    return QRect(m_pOwner->mapToGlobal(QPoint(0, 0)), m_pOwner->size()).adjusted(0, 0, m_bNarrower ? -1 : 0, 0);
}

QAccessible::Role CSpokenItem::role() const
{
    return m_nBar != 0 ? QAccessible::StaticText : QAccessible::StatusBar;
}

QAccessible::State CSpokenItem::state() const
{
    QAccessible::State state;
    state.invisible = m_pOwner.isNull() || !m_pOwner->isVisible();
    // A sentence reports itself focused, in keeping with the focus event sent for it; the bar does
    // not.
    if (m_nBar != 0) {
        state.focusable = true;
        state.focused = true;
        state.readOnly = true;
    }
    return state;
}
