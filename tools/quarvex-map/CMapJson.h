#pragma once

#include "CJsonWriter.h"

#include <cstdio>

class CGameMap;
class CGameObject;

// The map as quarvex-map info prints it: compact JSON with keys in alphabetical order, as Qt's
// QJsonDocument writes it, streamed as the map is walked so that no document of the whole map is
// ever held.
class CMapJson {
public:
    explicit CMapJson(std::FILE* pOut) : m_out(pOut) {}

    // False when the output could not be written.
    bool Write(const CGameMap& map, bool bBackgroundLoaded);

private:
    void Object(const CGameObject& o);

    CJsonWriter m_out;
};
