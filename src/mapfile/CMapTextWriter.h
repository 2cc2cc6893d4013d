#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

class CGameMap;
class CGameObject;

// Formats a map as the text of its file, checking as it goes that the text reads back as the same
// map. Numbers are formatted in place into one growing buffer: this is the whole cost of a save
// besides the disk.
class CMapTextWriter {
public:
    // False, with the reason, when the map has something the file cannot hold.
    bool Format(const CGameMap& map, QByteArray& text, std::string& strError);
    // The same in pieces, so that a large map can be formatted a few tiles at a time between other
    // work: Begin, then AddTiles for tiles [nFrom, nTo) in order up to the tile count, then Finish.
    bool Begin(const CGameMap& map, std::string& strError);
    bool AddTiles(const CGameMap& map, int nFrom, int nTo, std::string& strError);
    QByteArray Finish();
    // How an object is written, for messages about it.
    static std::string ObjectText(const CGameObject& o);

private:
    static std::string WhyHeaderNotWritable(const CGameMap& map);
    static bool IsWritableType(char c)
    {
        // These would end the word early, read as the block's end, or read as no type letter.
        return c != '\0' && c != '.' && c != '#' && c != ' ' && static_cast<unsigned char>(c - '\t') > 4;
    }
    void Line(std::string_view s);
    void LineNumber(int n);
    void Object(const CGameObject& o);
    // Room for at least n more bytes.
    void Reserve(qsizetype n);

    QByteArray m_text;
    char* m_pData = nullptr; // m_text's bytes
    qsizetype m_nSize = 0;
};
