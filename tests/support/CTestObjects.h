#pragma once

#include "model/CGameObject.h"

#include <string_view>

class CImageStore;

// Game objects for tests, placed by tile and by their place within it, with a picture of the store:
// the one their kind names, or the one at strPath.
class CTestObjects {
public:
    static CGameObject Pictured(const CImageStore& store, char cType, int nSubtype, int nTile, int x, int yInTile,
                                int nFlag = 1, std::string_view strPath = {});
};
