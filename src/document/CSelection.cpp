/*
 * Every change to the list is made here and emits Changed only when the list really differs, after
 * the update, so that listeners read the new state.
 */
#include "CSelection.h"

#include <algorithm>
#include <utility>

bool CSelection::Contains(CObjectRef ref) const
{
    return std::find(m_vecRefs.begin(), m_vecRefs.end(), ref) != m_vecRefs.end();
}

void CSelection::Set(std::vector<CObjectRef> refs)
{
    if (m_allows)
        std::erase_if(refs, [this](CObjectRef ref) { return !m_allows(ref); });
    SetChecked(std::move(refs));
}

void CSelection::SetChecked(std::vector<CObjectRef> refs)
{
    if (refs == m_vecRefs)
        return;
    m_vecRefs = std::move(refs);
    emit Changed();
}

void CSelection::Clear()
{
    if (m_vecRefs.empty())
        return;
    m_vecRefs.clear();
    emit Changed();
}

std::vector<CObjectRef> CSelection::Take()
{
    std::vector<CObjectRef> refs = std::exchange(m_vecRefs, {});
    if (!refs.empty())
        emit Changed();
    return refs;
}

void CSelection::SetFilter(std::function<bool(CObjectRef)> allows)
{
    m_allows = std::move(allows);
    // Passes a copy of the current places, so the signal comes only if the new filter drops some.
    Set(m_vecRefs);
}
