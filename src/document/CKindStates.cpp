/*
 * Keeps the hidden and locked kinds of a map window and words them for the status bar. Each setter
 * changes a copy of one set and hands both to Update, the one place that stores them, so the
 * combined set used for picking stays in step and listeners hear only of real changes.
 */
#include "CKindStates.h"

#include "catalogue/CObjectKind.h"

#include <QStringList>

void CKindStates::SetShown(char cType, bool bShown)
{
    CKindSet hidden = m_hidden;
    // The set holds the hidden kinds, so the flag goes in inverted.
    hidden.Set(cType, !bShown);
    Update(hidden, m_locked);
}

void CKindStates::SetLocked(char cType, bool bLocked)
{
    CKindSet locked = m_locked;
    locked.Set(cType, bLocked);
    Update(m_hidden, locked);
}

void CKindStates::ShowAll()
{
    Update({}, m_locked);
}

void CKindStates::UnlockAll()
{
    Update(m_hidden, {});
}

void CKindStates::Update(const CKindSet& hidden, const CKindSet& locked)
{
    if (hidden == m_hidden && locked == m_locked)
        return;
    m_hidden = hidden;
    m_locked = locked;
    m_unpickable = hidden | locked;
    // Sent last, so that a slot reading the sets finds all three already new.
    emit Changed();
}

QString CKindStates::Summary() const
{
    QStringList hidden;
    QStringList locked;
    for (const CObjectKind& kind : CObjectKind::All()) {
        // The plural is a string view, which need not end in a null, so its length is passed too.
        const QString name = QString::fromLatin1(kind.strPlural.data(), static_cast<qsizetype>(kind.strPlural.size()));
        if (m_hidden.Contains(kind.cLetter))
            hidden << name;
        else if (m_locked.Contains(kind.cLetter))
            locked << name; // a hidden kind cannot be picked anyway
    }
    QStringList parts;
    if (!hidden.isEmpty())
        parts << QString("Hidden: %1.").arg(hidden.join(", "));
    if (!locked.isEmpty())
        parts << QString("Locked: %1.").arg(locked.join(", "));
    return parts.join(' ');
}

QString CKindStates::WhyNotPickable(char cType) const
{
    // A hidden kind is said hidden even when it is locked too: showing it comes first.
    const char* pszWhy = !IsShown(cType)   ? "%1 are hidden (View > Show Kinds)."
                         : IsLocked(cType) ? "%1 are locked (View > Lock Kinds)."
                                           : nullptr;
    if (!pszWhy)
        return {};
    const std::string_view plural = CObjectKind::Of(cType).strPlural;
    return QString(pszWhy).arg(QString::fromLatin1(plural.data(), static_cast<qsizetype>(plural.size())));
}
