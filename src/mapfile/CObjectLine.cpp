#include "CObjectLine.h"

#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "model/CGameMap.h"
#include "model/CObjectPlacement.h"

#include <algorithm>
#include <cstdint>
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

// Of any length, with an optional minus.
bool IsWholeNumber(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string CObjectLine::Text(const CGameObject& o)
{
    char line[kMaxLength];
    return std::string(line, Write(line, o));
}

std::string CObjectLine::Quoted(const CGameObject& o)
{
    return CMapFormat::Quoted(Text(o));
}

bool CObjectLine::IsWellFormed(std::string_view strLine)
{
    if (strLine.size() < 2 || strLine[1] != '.' || !IsWritableType(strLine[0]))
        return false;
    strLine.remove_prefix(2);
    for (int nField = 0; nField < 4; ++nField) {
        const size_t nDot = strLine.find('.');
        const bool bLast = nField == 3;
        if (bLast != (nDot == std::string_view::npos) || !IsWholeNumber(strLine.substr(0, nDot)))
            return false;
        strLine.remove_prefix(bLast ? strLine.size() : nDot + 1);
    }
    return true;
}

bool CObjectLine::ParsePlainFields(std::string_view strLine, int nTile, CGameObject& o)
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

CGameObject CObjectLine::ParseFields(std::string_view strLine, int nTile)
{
    CGameObject o;
    return ParsePlainFields(strLine, nTile, o) ? o : ParseFieldsGeneral(strLine, nTile);
}

CGameObject CObjectLine::ParseFieldsGeneral(std::string_view strLine, int nTile)
{
    CGameObject o;
    const auto [type, subtype, x, y, flag] = CMapFormat::SplitObjectLine(strLine);
    o.m_nTile = nTile;
    if (!type.empty())
        o.m_cType = type[0];
    o.m_nSubtype = CMapNumbers::Saturate(CMapNumbers::AtoI(subtype));
    o.m_nX = CMapNumbers::Saturate(CMapNumbers::AtoI(x));
    o.m_nY = CObjectPlacement::SaturatedAdd(std::int64_t{nTile} * CGameMap::kTileHeight,
                                            CMapNumbers::Saturate(CMapNumbers::AtoI(y)));
    o.m_nFlag = CMapNumbers::Saturate(CMapNumbers::AtoI(flag));
    return o;
}
