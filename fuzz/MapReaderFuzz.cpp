// libFuzzer target: the map reader on its own, with no pictures, every object a placeholder.
#include "CRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const CImageStore store;
    CGameMap map;
    if (CRoundTrip::Read(pData, nSize, store, map, false))
        CRoundTrip::Check(map, store);
    return 0;
}
