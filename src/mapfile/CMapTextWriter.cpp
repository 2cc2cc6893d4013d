#include "CMapTextWriter.h"

#include "CMapFormat.h"
#include "CMapTokenizer.h"
#include "CObjectLine.h"
#include "model/CGameMap.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The longest object line with its CR LF.
constexpr qsizetype kMaxObjectLine = CObjectLine::kMaxLength + 2;
// A tile's other lines: an empty one, its number, "#" and another empty one.
constexpr qsizetype kMaxTileLines = 2 + 11 + 2 + 3 + 2;

inline char* Append(char* p, int n)
{
    return std::to_chars(p, p + 11, n).ptr;
}

template <size_t N> inline char* Text(char* p, const char (&text)[N])
{
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

// Writes a tile's lines at p, which has room for them, and returns their end; stops at an object
// whose type letter would not read back (pUnwritable). Flattened: this is most of a save's work,
// and left to itself the compiler calls to_chars out of line four times a line. Through a
// local pointer, which stays in a register (a store through the buffer's char pointer could
// change a member, as far as the compiler knows).
[[gnu::flatten]] char* TileLines(char* p, const CTileList& list, int nTile, const CGameObject*& pUnwritable)
{
    p = Text(p, "\r\n");
    p = Append(p, nTile + 1);
    p = Text(p, "\r\n");
    for (const CGameObject& o : list) {
        if (!CObjectLine::IsWritableType(o.m_cType)) [[unlikely]] {
            pUnwritable = &o;
            return p;
        }
        p = Text(CObjectLine::Write(p, o), "\r\n");
    }
    return Text(p, "#\r\n\r\n");
}

} // namespace

bool CMapTextWriter::Format(const CGameMap& map, QByteArray& text, std::string& strError)
{
    if (!Begin(map, strError) || !AddTiles(map, 0, map.m_nTileCount, strError))
        return false;
    text = Finish();
    return true;
}

bool CMapTextWriter::Begin(const CGameMap& map, std::string& strError, bool bWholeText)
{
    strError = WhyHeaderNotWritable(map);
    if (!strError.empty())
        return false;
    m_text = QByteArray();
    m_pData = nullptr;
    m_nSize = 0;
    // About 24 bytes an object and 16 a tile; grown as needed beyond that.
    Reserve(bWholeText ? 4096 + qsizetype{map.ObjectCount()} * 24 + qsizetype{map.m_nTileCount} * 16 : 4096);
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
        const CTileList& list = map.m_vecTiles[static_cast<size_t>(t)];
        // Room for the whole tile at its longest, so that its lines are written without a check each.
        Reserve(static_cast<qsizetype>(list.size()) * kMaxObjectLine + kMaxTileLines);
        const CGameObject* pUnwritable = nullptr;
        char* const p = TileLines(m_pData + m_nSize, list, t, pUnwritable);
        if (pUnwritable) {
            const CGameObject& o = *pUnwritable;
            strError = "the object " + CObjectLine::Quoted(o) + " in tile " + std::to_string(t) +
                       " has the type letter " + CMapFormat::Quoted(std::string_view(&o.m_cType, 1)) +
                       ", which cannot be read back";
            return false;
        }
        m_nSize = p - m_pData;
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

void CMapTextWriter::Reserve(qsizetype n)
{
    if (m_nSize + n <= m_text.size())
        return;
    m_text.resize(std::max(m_nSize + n, m_text.size() + m_text.size() / 2));
    m_pData = m_text.data();
}
