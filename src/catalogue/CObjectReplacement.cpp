/*
 * Copies the item, then overrides its tile and position and, where both kinds' subtypes hold the
 * same sort of choice, its subtype.
 */
#include "CObjectReplacement.h"

#include "CObjectKind.h"
#include "model/CObjectPlacement.h"

CGameObject CObjectReplacement::Replaced(const CGameObject& old, const CGameObject& item)
{
    CGameObject o = item;
    o.m_nTile = old.m_nTile;
    // Halves truncate, as placing an object on the pointer does.
    o.m_nX = CObjectPlacement::SaturatedAdd(std::int64_t{old.m_nX} + old.m_nWidth / 2, -(item.m_nWidth / 2));
    // Old y 100 and height 33, item height 20: 100 + 16 - 10 = 106.
    o.m_nY = CObjectPlacement::SaturatedAdd(std::int64_t{old.m_nY} + old.m_nHeight / 2, -(item.m_nHeight / 2));
    CObjectPlacement::Clamp(o);
    const CObjectKind& oldKind = CObjectKind::Of(old.m_cType);
    const CObjectKind& newKind = CObjectKind::Of(item.m_cType);
    if (newKind.HasChoice() && oldKind.eSubtype == newKind.eSubtype)
        o.m_nSubtype = old.m_nSubtype;
    return o;
}
