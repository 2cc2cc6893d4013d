#pragma once

#include "catalogue/CKindSet.h"

#include <QObject>
#include <QString>

// Which kinds of object a map window shows and which it lets the designer pick: a hidden kind is
// neither drawn nor picked, a locked kind is drawn dimmed and never picked, so neither can be
// moved or deleted by mistake. Only looking and picking change: the map, its file, printing and
// the command-line tool hold and draw every object.
class CKindStates : public QObject {
    Q_OBJECT
public:
    const CKindSet& Hidden() const { return m_hidden; }
    const CKindSet& Locked() const { return m_locked; }
    bool IsShown(char cType) const { return !m_hidden.Contains(cType); }
    bool IsLocked(char cType) const { return m_locked.Contains(cType); }
    // Shown and not locked: a click, a band or a select command may take it.
    bool IsPickable(const CGameObject& o) const { return !m_unpickable.Contains(o); }
    bool AllPickable() const { return m_unpickable.IsEmpty(); }

    void SetShown(char cType, bool bShown);
    void SetLocked(char cType, bool bLocked);
    void ShowAll();
    void UnlockAll();

    // For the status bar: "Hidden: Enemies. Locked: Background Objects, Doors." or empty.
    QString Summary() const;
    // Why an object of this kind cannot be picked, for the status bar ("Doors are hidden (View >
    // Show Kinds)."), or empty when it can.
    QString WhyNotPickable(char cType) const;

signals:
    void Changed();

private:
    void Update(const CKindSet& hidden, const CKindSet& locked);

    CKindSet m_hidden;
    CKindSet m_locked;
    CKindSet m_unpickable;
};
