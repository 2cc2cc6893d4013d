#pragma once

#include "model/CGameObject.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

class CImageStore;

// Turns object lines into objects. A map holds few distinct pictures, so the picture of each type
// letter and number is looked up once and remembered for the parser's life.
class CObjectLineParser {
public:
    explicit CObjectLineParser(const CImageStore& store) : m_store(store) {}

    CGameObject Parse(std::string_view strLine, int nTile);
    // The fields of the line alone, with no picture.
    static CGameObject ParseFields(std::string_view strLine, int nTile);
    // The same by the format's rules alone, for any line; ParseFields reads the common case in
    // one pass and must agree with it.
    static CGameObject ParseFieldsGeneral(std::string_view strLine, int nTile);

private:
    // The common case, read in one pass; false for a line only the general path reads right.
    static bool ParsePlainFields(std::string_view strLine, int nTile, CGameObject& o);

    struct SPicture {
        CImagePath path;
        int nIndex;
        int nWidth;
        int nHeight;
    };
    const SPicture& Picture(const CGameObject& o);

    const CImageStore& m_store;
    std::unordered_map<std::uint64_t, SPicture> m_mapPictures;
};
