#pragma once

#include "model/CGameObject.h"

// What an object becomes when the palette's item takes its place: the item as placing it makes
// one (CObjectPictures::NewObject), centred where the old object's centre was and held inside the
// old object's tile. A door that becomes a door keeps its key, a gate that becomes a gate its
// marker: the designer chose those for this place, not for the picture.
class CObjectReplacement {
public:
    static CGameObject Replaced(const CGameObject& old, const CGameObject& item);
};
