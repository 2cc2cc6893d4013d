#pragma once

#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

// The fuzz targets' shared check: no input may crash the reader, hang it or make it allocate for a
// count it has not checked, and a map it accepts must write and read back to the same text.
class CRoundTrip {
public:
    static constexpr int kMaxTiles = 100000;

    // Reads the input into map; false when the reader refused it (with a reason).
    static bool Read(const uint8_t* pData, size_t nSize, const CImageStore& store, CGameMap& map,
                     bool bWarnings)
    {
        QBuffer input;
        input.setData(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
        input.open(QIODevice::ReadOnly);
        CMapReadReport report;
        report.m_bCollectObjectWarnings = bWarnings;
        const bool bOk = CMapUtility().ReadMap(map, input, "images/game/", store, report);
        if (bOk != (report.Error() == nullptr))
            std::abort(); // a failure must carry its reason, and success none
        return bOk;
    }

    // Writes the map, reads it back and writes it again: both texts must be the same.
    static void Check(const CGameMap& map, const CImageStore& store)
    {
        if (map.m_nTileCount > kMaxTiles)
            return;
        QBuffer first;
        first.open(QIODevice::WriteOnly);
        if (!CMapUtility().WriteMap(map, first))
            return; // a map the writer refuses, with a reason
        CGameMap again;
        if (!Read(reinterpret_cast<const uint8_t*>(first.data().constData()), static_cast<size_t>(first.data().size()),
                  store, again, false))
            std::abort();
        QBuffer second;
        second.open(QIODevice::WriteOnly);
        CMapUtility().WriteMap(again, second);
        if (second.data() != first.data())
            std::abort();
    }
};
