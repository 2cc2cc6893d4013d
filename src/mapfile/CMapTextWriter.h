#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <string>
#include <string_view>

class CGameMap;

// Formats a map as the text of its file, checking as it goes that the text reads back as the same
// map. Numbers are formatted in place into a buffer that is either kept whole or handed over a
// piece at a time; this is most of a save's work besides the disk.
class CMapTextWriter {
public:
    // False, with the reason, when the map has something the file cannot hold.
    bool Format(const CGameMap& map, QByteArray& text, std::string& strError);
    // The same in pieces, so that a large map can be formatted a few tiles at a time between other
    // work: Begin, then AddTiles for tiles [nFrom, nTo) in order up to the tile count, then Finish.
    // bWholeText: room is made at once for the whole text, which is to be kept whole.
    bool Begin(const CGameMap& map, std::string& strError, bool bWholeText = true);
    bool AddTiles(const CGameMap& map, int nFrom, int nTo, std::string& strError);
    QByteArray Finish();
    // Or, to write the text out as it comes: what was formatted since Begin or the last Drop, and
    // the buffer emptied for what follows (a small buffer reused costs less than a large new one).
    QByteArrayView Pending() const { return {m_pData, m_nSize}; }
    void Drop() { m_nSize = 0; }

private:
    static std::string WhyHeaderNotWritable(const CGameMap& map);
    void Line(std::string_view s);
    void LineNumber(int n);
    // Room for at least n more bytes.
    void Reserve(qsizetype n);

    QByteArray m_text;
    char* m_pData = nullptr; // m_text's bytes
    qsizetype m_nSize = 0;
};
