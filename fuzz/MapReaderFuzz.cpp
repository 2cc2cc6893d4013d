// libFuzzer target: the map reader takes files from anywhere, so no input may crash it, hang
// it or make it allocate for a count it has not checked. A map it accepts must write and read
// back to the same text.
#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const CImageStore store;
    QBuffer input;
    input.setData(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    input.open(QIODevice::ReadOnly);
    CGameMap map;
    CMapReadReport report;
    if (!CMapUtility().ReadMap(map, input, "images/game/", store, report) || map.m_nTileCount > 10000)
        return 0;
    QBuffer first;
    first.open(QIODevice::WriteOnly);
    if (!CMapUtility().WriteMap(map, first))
        return 0; // a map the writer refuses, with a reason
    first.close();
    first.open(QIODevice::ReadOnly);
    CGameMap again;
    CMapReadReport report2;
    if (!CMapUtility().ReadMap(again, first, "images/game/", store, report2))
        std::abort();
    QBuffer second;
    second.open(QIODevice::WriteOnly);
    CMapUtility().WriteMap(again, second);
    if (second.data() != first.data())
        std::abort();
    return 0;
}
