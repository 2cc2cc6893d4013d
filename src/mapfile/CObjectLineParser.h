#pragma once

#include "catalogue/CObjectPictures.h"
#include "model/CGameObject.h"

#include <string_view>

class CImageStore;

// Turns object lines into objects with their pictures: the line's fields as the format reads them
// (CObjectLine), the picture as its kind names it (CObjectPictures), each picture looked up once for
// the parser's life.
class CObjectLineParser {
public:
    explicit CObjectLineParser(const CImageStore& store) : m_pictures(store) {}

    CGameObject Parse(std::string_view strLine, int nTile);
    // An object whose fields are read already, with its picture.
    CGameObject Give(CGameObject o)
    {
        m_pictures.Give(o);
        return o;
    }

private:
    CObjectPictures m_pictures;
};
