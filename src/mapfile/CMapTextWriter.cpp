#include "CMapTextWriter.h"

#include "CMapFormat.h"
#include "CMapTokenizer.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The longest object line: a letter, four numbers of up to 11 characters, four dots, CR LF.
constexpr qsizetype kMaxObjectLine = 1 + 4 * 11 + 4 + 2;

// Formatting numbers is most of a save's work; left to itself, the compiler calls to_chars out of
// line four times a line.
[[gnu::always_inline]] inline char* Append(char* p, int n)
{
    return std::to_chars(p, p + 11, n).ptr;
}

} // namespace

bool CMapTextWriter::Format(const CGameMap& map, QByteArray& text, std::string& strError)
{
    if (!Begin(map, strError) || !AddTiles(map, 0, map.m_nTileCount, strError))
        return false;
    text = Finish();
    return true;
}

bool CMapTextWriter::Begin(const CGameMap& map, std::string& strError)
{
    strError = WhyHeaderNotWritable(map);
    if (!strError.empty())
        return false;
    m_text = QByteArray();
    m_pData = nullptr;
    m_nSize = 0;
    // About 24 bytes an object and 16 a tile; grown as needed beyond that.
    Reserve(4096 + qsizetype{map.ObjectCount()} * 24 + qsizetype{map.m_nTileCount} * 16);
    for (const std::string& s : map.m_vecMissionInfo)
        Line(s);
    Line(CMapFormat::kEndMissionInfo);
    Line(map.m_strBackgroundName);
    Line(CMapFormat::kMusic);
    LineNumber(map.m_nTileCount);
    Line("");
    Line(map.m_bMapFlag ? "true" : "false");
    LineNumber(map.m_nCodeKeyTileC);
    LineNumber(map.m_nCodeKeyTileB);
    LineNumber(map.m_nCodeKeyTileA);
    Line("");
    return true;
}

bool CMapTextWriter::AddTiles(const CGameMap& map, int nFrom, int nTo, std::string& strError)
{
    for (int t = nFrom; t < nTo; ++t) {
        Line("");
        LineNumber(t + 1);
        for (const CGameObject& o : map.m_vecTiles[static_cast<size_t>(t)]) {
            if (!IsWritableType(o.m_cType)) {
                strError = "the object " + CMapFormat::Quoted(ObjectText(o)) + " in tile " + std::to_string(t) +
                           " has the type letter " + CMapFormat::Quoted(std::string_view(&o.m_cType, 1)) +
                           ", which cannot be read back";
                return false;
            }
            Object(o);
        }
        Line("#");
        Line("");
    }
    return true;
}

QByteArray CMapTextWriter::Finish()
{
    m_text.truncate(m_nSize);
    m_pData = nullptr;
    m_nSize = 0;
    return std::move(m_text);
}

std::string CMapTextWriter::ObjectText(const CGameObject& o)
{
    return std::string(1, o.m_cType) + "." + std::to_string(o.m_nSubtype) + "." + std::to_string(o.m_nX) + "." +
           std::to_string(CMapUtility().GetTileY(o)) + "." + std::to_string(o.m_nFlag);
}

std::string CMapTextWriter::WhyHeaderNotWritable(const CGameMap& map)
{
    if (map.m_strBackgroundName.empty())
        return "the map has no background picture name";
    if (std::any_of(map.m_strBackgroundName.begin(), map.m_strBackgroundName.end(), CMapTokenizer::IsSpace))
        return "the background picture name " + CMapFormat::Quoted(map.m_strBackgroundName) + " holds a space";
    for (const std::string& s : map.m_vecMissionInfo) {
        if (s == CMapFormat::kEndMissionInfo)
            return "a mission line reads \"END_MISSION_INFO\"";
        if (s.find('\n') != std::string::npos)
            return "a mission line holds a line break";
    }
    if (map.m_nTileCount < 0 || static_cast<size_t>(map.m_nTileCount) != map.m_vecTiles.size())
        return "the map's tile count does not match its tiles";
    return {};
}

void CMapTextWriter::Line(std::string_view s)
{
    Reserve(static_cast<qsizetype>(s.size()) + 2);
    char* p = m_pData + m_nSize;
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\r';
    p[s.size() + 1] = '\n';
    m_nSize += static_cast<qsizetype>(s.size()) + 2;
}

void CMapTextWriter::LineNumber(int n)
{
    Reserve(13);
    char* p = Append(m_pData + m_nSize, n);
    *p++ = '\r';
    *p++ = '\n';
    m_nSize = p - m_pData;
}

void CMapTextWriter::Object(const CGameObject& o)
{
    Reserve(kMaxObjectLine);
    // The buffer is this writer's alone: no copy-on-write check for each character.
    char* p = m_pData + m_nSize;
    *p++ = o.m_cType;
    *p++ = '.';
    p = Append(p, o.m_nSubtype);
    *p++ = '.';
    p = Append(p, o.m_nX);
    *p++ = '.';
    p = Append(p, CMapUtility().GetTileY(o));
    *p++ = '.';
    p = Append(p, o.m_nFlag);
    *p++ = '\r';
    *p++ = '\n';
    m_nSize = p - m_pData;
}

void CMapTextWriter::Reserve(qsizetype n)
{
    if (m_nSize + n <= m_text.size())
        return;
    m_text.resize(std::max(m_nSize + n, m_text.size() + m_text.size() / 2));
    m_pData = m_text.data();
}
