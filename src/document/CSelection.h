#pragma once

// Qt's headers first: moc cannot parse <compare> on its own.
#include <QObject>

#include "model/CObjectRef.h"

#include <vector>

// The selected objects of one map, by place, in the order they were selected, with one signal
// when they change. The view draws it, the properties dialog edits it and the docks show it;
// none of them owns it.
class CSelection : public QObject {
    Q_OBJECT
public:
    const std::vector<CObjectRef>& Refs() const { return m_vecRefs; }
    bool IsEmpty() const { return m_vecRefs.empty(); }
    size_t Size() const { return m_vecRefs.size(); }
    bool Contains(CObjectRef ref) const;

    void Set(std::vector<CObjectRef> refs);
    void Clear();
    // Empties the selection and hands over its places: a step about to delete them needs no copy
    // of a selection of the whole map.
    std::vector<CObjectRef> Take();

signals:
    void Changed();

private:
    std::vector<CObjectRef> m_vecRefs;
};
