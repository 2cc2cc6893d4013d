// libFuzzer target: the map reader on its own, with no pictures, every object a placeholder. Each
// word of the input is also read as an object line both ways, which must agree.
#include "CRoundTrip.h"
#include "mapfile/CObjectLine.h"

#include <string_view>

namespace {

void CompareObjectLineReadings(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && space(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !space(text[i]))
            ++i;
        const std::string_view word = text.substr(start, i - start);
        for (int nTile : {0, 3, 5965231}) {
            const CGameObject a = CObjectLine::ParseFields(word, nTile);
            const CGameObject b = CObjectLine::ParseFieldsGeneral(word, nTile);
            if (a.m_cType != b.m_cType || a.m_nSubtype != b.m_nSubtype || a.m_nX != b.m_nX || a.m_nY != b.m_nY ||
                a.m_nFlag != b.m_nFlag || a.m_nTile != b.m_nTile)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static const CImageStore store;
    CompareObjectLineReadings(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    CGameMap map;
    if (CRoundTrip::Read(pData, nSize, store, map, false))
        CRoundTrip::Check(map, store);
    return 0;
}
