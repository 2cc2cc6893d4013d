#pragma once

#include <QJsonObject>

class CGameMap;

// The map as quarvex-map info prints it.
class CMapJson {
public:
    static QJsonObject ToJson(const CGameMap& map, bool bBackgroundLoaded);
};
