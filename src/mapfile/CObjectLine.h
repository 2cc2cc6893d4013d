#pragma once

#include "CMapTokenizer.h"
#include "model/CGameObject.h"
#include "model/CMapUtility.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

// The map file's object line, "t.s.x.y.f": the type letter, the subtype, x, the y within the tile
// and the flag. The one account of how a line is written, read and checked, for the map reader and
// writer, the clipboard's text and the messages that name an object by its line. Pictures are not
// its business: the line holds none (CObjectPictures gives them).
class CObjectLine {
public:
    // The longest line: a letter, four numbers of up to 11 characters and their four dots.
    static constexpr std::size_t kMaxLength = 1 + 4 * 11 + 4;

    // Writes the object's line, without a line end, at p, which has room for kMaxLength bytes, and
    // returns its end. In line: a save formats a million of these.
    static char* Write(char* p, const CGameObject& o)
    {
        *p++ = o.m_cType;
        *p++ = '.';
        p = Number(p, o.m_nSubtype);
        *p++ = '.';
        p = Number(p, o.m_nX);
        *p++ = '.';
        p = Number(p, CMapUtility().GetTileY(o));
        *p++ = '.';
        return Number(p, o.m_nFlag);
    }
    static std::string Text(const CGameObject& o);
    // The line quoted, as messages name the object.
    static std::string Quoted(const CGameObject& o);

    // A type letter that a line can hold and read back as itself. These would end the word early,
    // read as the block's end, or read as no type letter.
    static bool IsWritableType(char c) { return c != '\0' && c != '.' && c != '#' && !CMapTokenizer::IsSpace(c); }
    // A line as the writer writes it: a writable type letter and four whole numbers after dots. A
    // number may have any length: one too large to keep reads as the nearest one it can hold.
    static bool IsWellFormed(std::string_view strLine);

    // The fields of any word of a tile block as the format reads it, for tile nTile, with no picture.
    // Numbers saturate at the 32-bit range; the y within the tile saturates where it or the whole-map
    // y would leave it, so that the writer gives back exactly the number kept.
    static CGameObject ParseFields(std::string_view strLine, int nTile);
    // The same by the format's rules alone, for any line; ParseFields reads the common case in one
    // pass and must agree with it.
    static CGameObject ParseFieldsGeneral(std::string_view strLine, int nTile);

    // The object line at the start of strText when it is a plain one (a letter and four numbers of
    // up to nine digits, as the writer writes them), read into o's fields: its length, or 0 when
    // only ParseFields reads it right. What follows it is the caller's to check.
    static size_t ReadPlain(std::string_view strText, int nTile, CGameObject& o);

private:
    static char* Number(char* p, int n) { return std::to_chars(p, p + 11, n).ptr; }
    // The common case, read in one pass; false for a line only the general path reads right.
    static bool ParsePlainFields(std::string_view strLine, int nTile, CGameObject& o);
};
