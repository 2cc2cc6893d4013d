/*
 * Walks a map once and writes it as a single JSON object, ending with an array of tiles that each
 * hold an array of objects. Write puts out the map's own values and calls Object for each object.
 * Keys are sorted only by the order of the statements, so a new one must be added at its
 * alphabetical place.
 */
#include "CMapJson.h"

#include "model/CGameMap.h"

bool CMapJson::Write(const CGameMap& map, bool bBackgroundLoaded)
{
    m_out.Raw("{");
    m_out.Key("background");
    m_out.String(map.m_strBackgroundName);
    m_out.Raw(",");
    m_out.Key("backgroundLoaded");
    // The literal carries the comma that leads to the next key.
    m_out.Raw(bBackgroundLoaded ? "true," : "false,");
    const std::pair<const char*, int> codeKeys[] = {{"codeKeyTileA", map.m_nCodeKeyTileA},
                                                    {"codeKeyTileB", map.m_nCodeKeyTileB},
                                                    {"codeKeyTileC", map.m_nCodeKeyTileC}};
    for (const auto& [key, n] : codeKeys) {
        m_out.Key(key);
        m_out.Number(n);
        m_out.Raw(",");
    }
    m_out.Key("mapFlag");
    m_out.Raw(map.m_bMapFlag ? "true," : "false,");
    m_out.Key("missionInfo");
    m_out.Raw("[");
    for (size_t i = 0; i < map.m_vecMissionInfo.size(); ++i) {
        if (i)
            m_out.Raw(",");
        m_out.String(map.m_vecMissionInfo[i]);
    }
    m_out.Raw("],");
    m_out.Key("tileCount");
    m_out.Number(map.m_nTileCount);
    m_out.Raw(",");
    m_out.Key("tiles");
    m_out.Raw("[");
    for (size_t t = 0; t < map.m_vecTiles.size(); ++t) {
        // The comma and the opening bracket go together, so a tile with no objects still gives []
        // and keeps its position in the array.
        m_out.Raw(t ? ",[" : "[");
        bool bFirst = true;
        for (const CGameObject& o : map.m_vecTiles[t]) {
            if (!bFirst)
                m_out.Raw(",");
            bFirst = false;
            Object(o);
        }
        m_out.Raw("]");
    }
    m_out.Raw("]}\n");
    // Earlier calls report nothing here; failure to write shows only in this result.
    return m_out.Finish();
}

void CMapJson::Object(const CGameObject& o)
{
    m_out.Raw("{");
    // The integers are split into two tables because imagePath and type, which are not plain
    // numbers, sort between them. This table ends each entry with a comma, the later one starts
    // each with it, so none is left before the closing brace.
    const std::pair<const char*, int> before[] = {
        {"flag", o.m_nFlag}, {"height", o.m_nHeight}, {"imageIndex", o.m_nImageIndex}};
    for (const auto& [key, n] : before) {
        m_out.Key(key);
        m_out.Number(n);
        m_out.Raw(",");
    }
    m_out.Key("imagePath");
    m_out.String(o.m_strImagePath.str());
    m_out.Raw(",");
    m_out.Key("subtype");
    m_out.Number(o.m_nSubtype);
    m_out.Raw(",");
    m_out.Key("tile");
    m_out.Number(o.m_nTile);
    m_out.Raw(",");
    m_out.Key("type");
    m_out.TypeLetter(o.m_cType);
    const std::pair<const char*, int> after[] = {{"width", o.m_nWidth}, {"x", o.m_nX}, {"y", o.m_nY}};
    for (const auto& [key, n] : after) {
        m_out.Raw(",");
        m_out.Key(key);
        m_out.Number(n);
    }
    m_out.Raw("}");
}
