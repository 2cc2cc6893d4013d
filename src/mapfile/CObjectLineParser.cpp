#include "CObjectLineParser.h"

#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <algorithm>
#include <limits>

namespace {

// One number of a well-formed line: an optional minus, 1 to 9 digits, then the expected end. False
// for anything else, which the general path then reads.
bool PlainNumber(const char*& p, const char* end, char cEnd, int& n)
{
    const bool bNegative = p < end && *p == '-';
    p += bNegative;
    const char* const start = p;
    int v = 0;
    while (p < end && static_cast<unsigned char>(*p - '0') <= 9 && p - start < 9)
        v = v * 10 + (*p++ - '0');
    if (p == start || (cEnd ? p == end || *p != cEnd : p != end))
        return false;
    p += cEnd != 0;
    n = bNegative ? -v : v;
    return true;
}

} // namespace

bool CObjectLineParser::ParsePlainFields(std::string_view strLine, int nTile, CGameObject& o)
{
    // "t.s.x.y.f": one letter and four plain numbers, what every line the editor writes looks like.
    // (A line that starts with a dot has an empty first field: its dots are not where these are.)
    if (strLine.size() < 9 || strLine[0] == '.' || strLine[1] != '.')
        return false;
    const char* p = strLine.data() + 2;
    const char* const end = strLine.data() + strLine.size();
    int y = 0;
    if (!PlainNumber(p, end, '.', o.m_nSubtype) || !PlainNumber(p, end, '.', o.m_nX) || !PlainNumber(p, end, '.', y) ||
        !PlainNumber(p, end, 0, o.m_nFlag))
        return false;
    const std::int64_t nY = std::int64_t{nTile} * CGameMap::kTileHeight + y;
    if (nY > std::numeric_limits<int>::max())
        return false;
    o.m_nTile = nTile;
    o.m_cType = strLine[0];
    o.m_nY = static_cast<int>(nY);
    return true;
}

CGameObject CObjectLineParser::ParseFields(std::string_view strLine, int nTile)
{
    CGameObject o;
    return ParsePlainFields(strLine, nTile, o) ? o : ParseFieldsGeneral(strLine, nTile);
}

CGameObject CObjectLineParser::ParseFieldsGeneral(std::string_view strLine, int nTile)
{
    CGameObject o;
    const auto [type, subtype, x, y, flag] = CMapFormat::SplitObjectLine(strLine);
    o.m_nTile = nTile;
    if (!type.empty())
        o.m_cType = type[0];
    o.m_nSubtype = CMapNumbers::Saturate(CMapNumbers::AtoI(subtype));
    o.m_nX = CMapNumbers::Saturate(CMapNumbers::AtoI(x));
    // The y within the tile saturates where it or the whole-map y would leave the 32-bit range,
    // so that the writer gives back exactly the number it keeps.
    const std::int64_t nTop = std::int64_t{nTile} * CGameMap::kTileHeight;
    o.m_nY = static_cast<int>(nTop + std::clamp<std::int64_t>(CMapNumbers::AtoI(y), std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max() - nTop));
    o.m_nFlag = CMapNumbers::Saturate(CMapNumbers::AtoI(flag));
    return o;
}

CGameObject CObjectLineParser::Parse(std::string_view strLine, int nTile)
{
    CGameObject o = ParseFields(strLine, nTile);
    const SPicture& picture = Picture(o);
    o.m_strImagePath = picture.path;
    o.m_nImageIndex = picture.nIndex;
    o.m_nWidth = picture.nWidth;
    o.m_nHeight = picture.nHeight;
    return o;
}

const CObjectLineParser::SPicture& CObjectLineParser::Picture(const CGameObject& o)
{
    // The picture depends on the type letter and, for doors, the style, else the subtype.
    const bool bDoor = o.m_cType == 'd' || o.m_cType == 'D';
    const std::uint64_t key = std::uint64_t{static_cast<unsigned char>(o.m_cType)} << 32 |
                              static_cast<std::uint32_t>(bDoor ? o.m_nFlag : o.m_nSubtype);
    if (auto it = m_mapPictures.find(key); it != m_mapPictures.end())
        return it->second;
    const CImagePath path(CMapUtility().GetObjectImagePath(o));
    const int nIndex = m_store.FindImage(path);
    const bool bKnown = nIndex >= 0;
    return m_mapPictures
        .emplace(key, SPicture{path, nIndex, bKnown ? m_store.GetImageWidth(nIndex) : CGameObject::kPlaceholderSize,
                               bKnown ? m_store.GetImageHeight(nIndex) : CGameObject::kPlaceholderSize})
        .first->second;
}
