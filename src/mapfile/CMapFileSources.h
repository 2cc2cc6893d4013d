#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Where a map's objects and code keys were read in its file: line, first byte and the word as
// written. The reader notes them, so that the level's rules, which run over the map (CLevelIssues),
// can name each object as the file spells it and put each message on its line. Two integers an
// object and three a block; the words are found again in the file's text, shared, not copied.
class CMapFileSources {
public:
    struct SPlace {
        int nLine = 0; // 0: not read from the file
        qint64 nPos = -1;
        std::string_view word;
        bool IsKnown() const { return nLine > 0; }
    };

    // The reader's side, as it reads.
    void Begin(const QByteArray& text);
    // Each block before its objects.
    void AddBlock(int nTile) { m_vecBlocks.push_back({nTile, static_cast<std::uint32_t>(m_vecObjects.size()), 0}); }
    void AddObject(int nLine, qsizetype nPos) { m_vecObjects.push_back({static_cast<std::uint32_t>(nPos), nLine}); }
    // nWhich: 0 for A, 1 B, 2 C, as CLevelRules counts them.
    void SetCodeKey(int nWhich, int nLine, qsizetype nPos);
    // The read stopped inside a block of this tile, which holds the objects read so far of it
    // from nIndex on: their block never ended.
    void SetUnendedBlock(int nTile, int nIndex);
    // After the last object: puts the blocks in map order (a tile's blocks may come in any order).
    void Finish();

    // Object nIndex of tile nTile, or an unknown place.
    SPlace Object(int nTile, int nIndex) const;
    SPlace CodeKey(int nWhich) const;
    bool InUnendedBlock(int nTile, int nIndex) const { return nTile == m_nUnendedTile && nIndex >= m_nUnendedFrom; }
    size_t ObjectCount() const { return m_vecObjects.size(); }
    // Whether the tile blocks came in the order of their tiles, so that the objects, taken tile by
    // tile, come in file order.
    bool InMapOrder() const { return m_bInMapOrder; }

private:
    // Positions fit: a map file is at most CMapFormat::kMaxFileSize bytes.
    struct SObject {
        std::uint32_t nPos;
        int nLine;
    };
    struct SBlock {
        int nTile;
        std::uint32_t nFirst; // its first object in m_vecObjects, the next block's the end
        std::uint32_t nEnd;
    };

    QByteArray m_text;
    std::vector<SObject> m_vecObjects;
    std::vector<SBlock> m_vecBlocks;
    std::vector<int> m_vecTileBlock; // -1: a tile without a block
    std::array<SPlace, 3> m_codeKeys;
    int m_nUnendedTile = -1;
    int m_nUnendedFrom = 0;
    bool m_bInMapOrder = true;
};
