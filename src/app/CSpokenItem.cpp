#include "CSpokenItem.h"

#include <QWindow>

CSpokenItem::CSpokenItem(QWidget* pOwner, const QString& strText) : m_pOwner(pOwner), m_strText(strText) {}

QWindow* CSpokenItem::window() const
{
    return m_pOwner ? m_pOwner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CSpokenItem::parent() const
{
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
    return QRect(m_pOwner->mapToGlobal(QPoint(0, 0)), m_pOwner->size());
}

QAccessible::Role CSpokenItem::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State CSpokenItem::state() const
{
    QAccessible::State state;
    state.focusable = true;
    state.focused = true;
    state.readOnly = true;
    state.invisible = m_pOwner.isNull() || !m_pOwner->isVisible();
    return state;
}
