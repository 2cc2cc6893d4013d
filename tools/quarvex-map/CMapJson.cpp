#include "CMapJson.h"

#include "model/CGameMap.h"

#include <QString>

#include <algorithm>

namespace {

constexpr size_t kFlushSize = size_t{1} << 16;

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

CMapJson::CMapJson(std::FILE* pOut) : m_pOut(pOut)
{
    m_strBuffer.reserve(kFlushSize + 4096);
}

CMapJson::~CMapJson()
{
    Flush();
}

bool CMapJson::Write(const CGameMap& map, bool bBackgroundLoaded)
{
    Raw("{");
    Key("background");
    String(map.m_strBackgroundName);
    Raw(",");
    Key("backgroundLoaded");
    Raw(bBackgroundLoaded ? "true," : "false,");
    const std::pair<const char*, int> codeKeys[] = {
        {"codeKeyTileA", map.m_nCodeKeyTileA}, {"codeKeyTileB", map.m_nCodeKeyTileB}, {"codeKeyTileC", map.m_nCodeKeyTileC}};
    for (const auto& [key, n] : codeKeys) {
        Key(key);
        Number(n);
        Raw(",");
    }
    Key("mapFlag");
    Raw(map.m_bMapFlag ? "true," : "false,");
    Key("missionInfo");
    Raw("[");
    for (size_t i = 0; i < map.m_vecMissionInfo.size(); ++i) {
        if (i)
            Raw(",");
        String(map.m_vecMissionInfo[i]);
    }
    Raw("],");
    Key("tileCount");
    Number(map.m_nTileCount);
    Raw(",");
    Key("tiles");
    Raw("[");
    for (size_t t = 0; t < map.m_vecTiles.size(); ++t) {
        Raw(t ? ",[" : "[");
        bool bFirst = true;
        for (const CGameObject& o : map.m_vecTiles[t]) {
            if (!bFirst)
                Raw(",");
            bFirst = false;
            Object(o);
        }
        Raw("]");
    }
    Raw("]}\n");
    Flush();
    return !m_bFailed && std::fflush(m_pOut) == 0;
}

void CMapJson::Object(const CGameObject& o)
{
    Raw("{");
    const std::pair<const char*, int> before[] = {
        {"flag", o.m_nFlag}, {"height", o.m_nHeight}, {"imageIndex", o.m_nImageIndex}};
    for (const auto& [key, n] : before) {
        Key(key);
        Number(n);
        Raw(",");
    }
    Key("imagePath");
    String(o.m_strImagePath.str());
    Raw(",");
    Key("subtype");
    Number(o.m_nSubtype);
    Raw(",");
    Key("tile");
    Number(o.m_nTile);
    Raw(",");
    Key("type");
    // One byte, as Latin-1: a type letter above 127 shows as that character.
    const QByteArray type = QString(QChar(static_cast<unsigned char>(o.m_cType))).toUtf8();
    String(std::string_view(type.constData(), static_cast<size_t>(type.size())));
    const std::pair<const char*, int> after[] = {{"width", o.m_nWidth}, {"x", o.m_nX}, {"y", o.m_nY}};
    for (const auto& [key, n] : after) {
        Raw(",");
        Key(key);
        Number(n);
    }
    Raw("}");
}

void CMapJson::Key(std::string_view key)
{
    Raw("\"");
    Raw(key);
    Raw("\":");
}

void CMapJson::Number(long long n)
{
    Raw(std::to_string(n));
}

void CMapJson::String(std::string_view s)
{
    QByteArray utf8;
    if (!IsAscii(s)) {
        utf8 = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUtf8();
        s = std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    static constexpr char kHex[] = "0123456789abcdef";
    m_strBuffer += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': m_strBuffer += "\\\""; break;
        case '\\': m_strBuffer += "\\\\"; break;
        case '\b': m_strBuffer += "\\b"; break;
        case '\f': m_strBuffer += "\\f"; break;
        case '\n': m_strBuffer += "\\n"; break;
        case '\r': m_strBuffer += "\\r"; break;
        case '\t': m_strBuffer += "\\t"; break;
        default:
            if (u < 0x20) {
                m_strBuffer += "\\u00";
                m_strBuffer += kHex[u >> 4];
                m_strBuffer += kHex[u & 0xf];
            } else {
                m_strBuffer += c;
            }
        }
    }
    m_strBuffer += '"';
    if (m_strBuffer.size() >= kFlushSize)
        Flush();
}

void CMapJson::Raw(std::string_view s)
{
    m_strBuffer.append(s);
    if (m_strBuffer.size() >= kFlushSize)
        Flush();
}

void CMapJson::Flush()
{
    if (!m_strBuffer.empty() && std::fwrite(m_strBuffer.data(), 1, m_strBuffer.size(), m_pOut) != m_strBuffer.size())
        m_bFailed = true;
    m_strBuffer.clear();
}
