#include "CMapJson.h"

#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <QJsonArray>

namespace {

// Map texts are 8-bit; show them as UTF-8, the encoding designers type in.
QString Text(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QJsonObject ObjectJson(const CGameObject& o)
{
    return {
        {"tile", o.m_nTile},
        {"type", QString::fromLatin1(&o.m_cType, 1)},
        {"subtype", o.m_nSubtype},
        {"x", o.m_nX},
        {"y", o.m_nY},
        {"flag", o.m_nFlag},
        {"width", o.m_nWidth},
        {"height", o.m_nHeight},
        {"imageIndex", o.m_nImageIndex},
        {"imagePath", Text(o.m_strImagePath)},
    };
}

} // namespace

QJsonObject CMapJson::ToJson(const CGameMap& map, bool bBackgroundLoaded)
{
    QJsonArray mission;
    for (const std::string& line : map.m_vecMissionInfo)
        mission.append(Text(line));
    QJsonArray tiles;
    for (const CTileList& list : map.m_vecTiles) {
        QJsonArray objects;
        for (const CGameObject& o : list)
            objects.append(ObjectJson(o));
        tiles.append(objects);
    }
    return {
        {"missionInfo", mission},
        {"background", Text(map.m_strBackgroundName)},
        {"backgroundLoaded", bBackgroundLoaded},
        {"tileCount", map.m_nTileCount},
        {"mapFlag", map.m_bMapFlag},
        {"codeKeyTileA", map.m_nCodeKeyTileA},
        {"codeKeyTileB", map.m_nCodeKeyTileB},
        {"codeKeyTileC", map.m_nCodeKeyTileC},
        {"tiles", tiles},
    };
}
