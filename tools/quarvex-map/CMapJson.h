#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class CGameMap;
class CGameObject;

// The map as quarvex-map info prints it: compact JSON with keys in alphabetical order, as Qt's
// QJsonDocument writes it, streamed as the map is walked so that no document of the whole map is
// ever held.
class CMapJson {
public:
    explicit CMapJson(std::FILE* pOut);
    ~CMapJson();
    CMapJson(const CMapJson&) = delete;
    CMapJson& operator=(const CMapJson&) = delete;

    // False when the output could not be written.
    bool Write(const CGameMap& map, bool bBackgroundLoaded);

private:
    void Object(const CGameObject& o);
    void Key(std::string_view key);
    void Number(long long n);
    // A map text as a JSON string. Texts are 8-bit; they show as UTF-8, the encoding designers
    // type in, with what is not UTF-8 replaced as Qt replaces it.
    void String(std::string_view s);
    void Raw(std::string_view s);
    void Flush();

    std::FILE* m_pOut;
    std::string m_strBuffer;
    bool m_bFailed = false;
};
