#pragma once

// Qt's headers first: moc cannot parse <compare> on its own.
#include <QObject>

#include "model/CObjectRef.h"

#include <functional>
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

    // Takes what the filter allows of refs.
    void Set(std::vector<CObjectRef> refs);
    // Takes refs as they are: places the caller has chosen by the filter's own rule already, in
    // the same pass that found them (Select All over a whole map looks at each object once).
    void SetChecked(std::vector<CObjectRef> refs);
    void Clear();
    // Empties the selection and hands over its places: a step about to delete them needs no copy
    // of a selection of the whole map.
    std::vector<CObjectRef> Take();
    // Which objects the selection may hold, from now on, the present ones included; none: any.
    // Whoever selects need not know why an object may not be taken (its kind hidden or locked).
    void SetFilter(std::function<bool(CObjectRef)> allows);

signals:
    void Changed();

private:
    std::vector<CObjectRef> m_vecRefs;
    std::function<bool(CObjectRef)> m_allows;
};
