#include "CObjectLine.h"

#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "model/CGameMap.h"
#include "model/CObjectPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// One number of a well-formed line: an optional minus, 1 to 9 digits. False for anything else,
// which the general path then reads. Inlined: a read runs it four times an object.
[[gnu::always_inline]] inline bool PlainNumber(const char*& p, const char* end, int& n)
{
    const bool bNegative = p < end && *p == '-';
    p += bNegative;
    const char* const start = p;
    const char* const last = end - start > 9 ? start + 9 : end;
    unsigned v = 0;
    for (unsigned d; p < last && (d = static_cast<unsigned char>(*p - '0')) <= 9; ++p)
        v = v * 10 + d;
    if (p == start || (p < end && static_cast<unsigned char>(*p - '0') <= 9))
        return false;
    n = bNegative ? -static_cast<int>(v) : static_cast<int>(v);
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

size_t CObjectLine::ReadPlain(std::string_view strText, int nTile, CGameObject& o)
{
    // "t.s.x.y.f": one letter and four plain numbers, what every line the editor writes looks like.
    // (A line that starts with a dot has an empty first field: its dots are not where these are.)
    if (strText.size() < 9 || strText[0] == '.' || strText[0] == '#' || strText[1] != '.')
        return 0;
    const char* p = strText.data() + 2;
    const char* const end = strText.data() + strText.size();
    const auto field = [&p, end](int& n, bool bLast) {
        if (!PlainNumber(p, end, n))
            return false;
        if (bLast)
            return true;
        return p < end && *p++ == '.';
    };
    int y = 0;
    if (!field(o.m_nSubtype, false) || !field(o.m_nX, false) || !field(y, false) || !field(o.m_nFlag, true))
        return 0;
    const std::int64_t nY = std::int64_t{nTile} * CGameMap::kTileHeight + y;
    if (nY > std::numeric_limits<int>::max())
        return 0;
    o.m_nTile = nTile;
    o.m_cType = strText[0];
    o.m_nY = static_cast<int>(nY);
    return static_cast<size_t>(p - strText.data());
}

bool CObjectLine::ParsePlainFields(std::string_view strLine, int nTile, CGameObject& o)
{
    const size_t n = ReadPlain(strLine, nTile, o);
    return n > 0 && n == strLine.size(); // 0 is no plain line, even for an empty word
}

CGameObject CObjectLine::ParseFields(std::string_view strLine, int nTile)
{
    CGameObject o; // returned in place: a read makes a million of these
    if (!ParsePlainFields(strLine, nTile, o))
        o = ParseFieldsGeneral(strLine, nTile);
    return o;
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
