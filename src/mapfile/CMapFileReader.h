#pragma once

#include "CMapTokenizer.h"
#include "CObjectLineParser.h"
#include "model/CGameMap.h"

#include <QByteArray>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CGameMap;
class CGameObject;
class CImageStore;
class CMapReadReport;

// Reads one map file's text into a fresh map. Each step reports its own failure, with the line
// it was on, and warns about what in the file's form the game would take badly. The level's rules
// are not the reader's (CLevelIssues runs them over the map); with object warnings, the reader
// notes where each object came from so that quarvex-map check can name it (CMapFileSources).
class CMapFileReader {
public:
    CMapFileReader(CGameMap& map, QByteArray data, const std::string& strImageRoot, const CImageStore& store,
                   CMapReadReport& report);

    bool Read();

private:
    bool Fail(int nLine, std::string strText);
    bool Word(std::string& w, const char* pWhat);
    bool Integer(int& n, const char* pWhat);
    bool ReadMissionInfo();
    bool ReadBackground();
    bool ReadHeader();
    bool ReadCodeKeys();
    bool ReadTileBlocks();
    bool ReadObjects(int nTile);
    void AddBlock(int nTile);
    bool FailInBlock(int nTile, int nLine, std::string strText);
    // With object warnings: where the object just read came from, and its clamped fields.
    void NoteObject(std::string_view word);
    // Numbers beyond 32 bits, or a y whose whole-map y would be, are kept at the nearest value.
    void CheckClampedFields(const CGameObject& o, std::string_view word, qsizetype nPos);
    // Blocks after the last tile's block are not part of the map; say so rather than drop them
    // silently.
    bool ReportSkippedBlocks();

    CGameMap& m_map;
    CMapTokenizer m_tok;
    const std::string& m_strImageRoot;
    const CImageStore& m_store;
    CMapReadReport& m_report;
    CObjectLineParser m_parser;
    CTileList m_vecBlock;
    // Where the last word Word() read starts.
    qsizetype m_nWordPos = 0;
};
