#pragma once

#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "rules/CMapCheck.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

// The fuzz targets' shared check: no input may crash the reader, hang it or make it allocate for a
// count it has not checked, and a map it accepts must write and read back to the same text.
class CRoundTrip {
public:
    static constexpr int kMaxTiles = 100000;

    // Reads the input into map; false when the reader refused it (with a reason). With warnings,
    // also lists what quarvex-map check would.
    static bool Read(const uint8_t* pData, size_t nSize, const CImageStore& store, CGameMap& map, bool bWarnings)
    {
        QBuffer input;
        input.setData(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
        input.open(QIODevice::ReadOnly);
        CMapReadReport report;
        report.m_bCollectObjectWarnings = bWarnings;
        const bool bOk = CMapUtility().ReadMap(map, input, "images/game/", store, report);
        if (bOk != (report.Error() == nullptr))
            std::abort(); // a failure must carry its reason, and success none
        if (bWarnings)
            CheckList(map, report);
        return bOk;
    }

    // check's list: every object it may name was noted where it was read, and the messages come in
    // the file's order of lines, the read's error last.
    static void CheckList(const CGameMap& map, const CMapReadReport& report)
    {
        if (report.m_sources.ObjectCount() != static_cast<size_t>(map.ObjectCount()))
            std::abort();
        const std::vector<CMapDiagnostic> list = CMapCheck::Diagnostics(map, report);
        for (size_t i = 0; i < list.size(); ++i) {
            if ((!list[i].IsError() && list[i].m_nLine <= 0) || (i > 0 && list[i].m_nLine < list[i - 1].m_nLine) ||
                (list[i].IsError() && i + 1 != list.size()))
                std::abort();
        }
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
