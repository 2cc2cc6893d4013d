/*
 * Reads the fields first, since the picture is chosen from them.
 */
#include "CObjectLineParser.h"

#include "CObjectLine.h"

CGameObject CObjectLineParser::Parse(std::string_view strLine, int nTile)
{
    CGameObject o = CObjectLine::ParseFields(strLine, nTile);
    m_pictures.Give(o);
    return o;
}
