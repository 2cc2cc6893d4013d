/*
 * Reads a map's text front to back through one tokenizer: mission lines, background name, header,
 * code keys, tile blocks, then whatever follows. Each step starts where the one before left the
 * tokenizer, and the first to return false ends the read, its error already in the report. The
 * header's tile count comes first because it bounds the tile numbers of the blocks. A block's
 * objects gather in m_vecBlock and then join their tile in the map. Warnings never stop the read;
 * with object warnings on, the places of objects and code keys are noted as well.
 */
#include "CMapFileReader.h"

#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "CMapReadReport.h"
#include "CObjectLine.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

using Fields = std::array<std::string_view, 5>;

std::string Quoted(std::string_view s)
{
    return CMapFormat::Quoted(s);
}

// Why a word is not a tile number or code key: too large, or not a number at all.
std::string NotAnInteger(const std::string& w)
{
    return Quoted(w) + (CMapNumbers::IsIntegerText(w) ? " is out of range" : " is not a whole number");
}

// A line end of CR alone, which no line reader of the format takes as one.
bool HasBareCarriageReturn(const QByteArray& data)
{
    // Only the first CR is looked at: "a\rb" gives true, "a\r\nb\rc" gives false.
    const qsizetype i = data.indexOf('\r');
    return i >= 0 && (i + 1 == data.size() || data[i + 1] != '\n');
}

} // namespace

// The map, image root, store and report are held by reference and must outlive the reader.
CMapFileReader::CMapFileReader(CGameMap& map, QByteArray data, const std::string& strImageRoot,
                               const CImageStore& store, CMapReadReport& report)
    : m_map(map), m_tok(std::move(data)), m_strImageRoot(strImageRoot), m_store(store), m_report(report),
      m_parser(store)
{}

bool CMapFileReader::Read()
{
    // Begin empties the sources, so it has to come before any step that notes a place.
    if (m_report.m_bCollectObjectWarnings)
        m_report.m_sources.Begin(m_tok.Data());
    const bool bOk = ReadMissionInfo() && ReadBackground() && ReadHeader() && ReadCodeKeys() && ReadTileBlocks() &&
                     ReportSkippedBlocks();
    // Done after a failed read too: Object() finds nothing until Finish has built the index of
    // tiles.
    if (m_report.m_bCollectObjectWarnings)
        m_report.m_sources.Finish();
    return bOk;
}

bool CMapFileReader::Fail(int nLine, std::string strText)
{
    m_report.SetError(nLine, std::move(strText));
    return false;
}

bool CMapFileReader::Word(std::string& w, const char* pWhat)
{
    if (m_tok.ReadWord(w)) {
        // The tokenizer stands just behind the word: one of 5 bytes that ends at 105 started at
        // 100.
        m_nWordPos = m_tok.Position() - static_cast<qsizetype>(w.size());
        return true;
    }
    return Fail(m_tok.LastLine(), std::string("the file ends before ") + pWhat);
}

bool CMapFileReader::Integer(int& n, const char* pWhat)
{
    std::string w;
    if (!Word(w, pWhat))
        return false;
    // A refused word can still change n: "12x" leaves 12 in it. Callers may use n only on true.
    if (CMapNumbers::ParseInteger(w, n))
        return true;
    return Fail(m_tok.TokenLine(), std::string(pWhat) + " " + NotAnInteger(w));
}

bool CMapFileReader::ReadMissionInfo()
{
    std::string line;
    // The position is taken before each ReadLine, so that a warning points at the line's first
    // byte and not behind its end.
    for (qsizetype nPos = m_tok.Position(); m_tok.ReadLine(line); nPos = m_tok.Position()) {
        if (line == CMapFormat::kEndMissionInfo)
            return true;
        if (line.size() > CMapFormat::kMaxLineLength)
            m_report.AddWarning(m_tok.TokenLine(), "mission line is longer than 255 characters", nPos);
        m_map.m_vecMissionInfo.push_back(line);
    }
    if (m_tok.LastLine() == 1 && HasBareCarriageReturn(m_tok.Data()))
        return Fail(1, "the file's lines end in a carriage return alone (CR), which the map format does not "
                       "read; save it with LF or CR LF line ends");
    return Fail(m_tok.LastLine(), "the file ends before the line \"END_MISSION_INFO\"");
}

bool CMapFileReader::ReadBackground()
{
    std::string name;
    if (!Word(name, "the background picture's name"))
        return false;
    std::string error;
    // A picture that does not load is only a warning: the read goes on, and m_bBackgroundLoaded
    // tells the caller.
    m_report.m_bBackgroundLoaded = CMapUtility().SetBackground(m_map, name, m_strImageRoot, m_store, &error);
    if (!m_report.m_bBackgroundLoaded)
        m_report.AddWarning(m_tok.TokenLine(), "background picture cannot be loaded: " + error, m_nWordPos);
    return true;
}

bool CMapFileReader::ReadHeader()
{
    std::string music, count, flag;
    // The music name is read only to get past it; its value is not kept.
    if (!Word(music, "the music file name") || !Word(count, "the tile count"))
        return false;
    // Kept now, because reading the flag moves TokenLine on, and the flag may stand on another
    // line.
    const int nCountLine = m_tok.TokenLine();
    if (!Word(flag, "the true/false value"))
        return false;
    // Any word but exactly "true" reads as false, "TRUE" and "1" included.
    m_map.m_bMapFlag = flag == "true";
    // More lenient than Integer: "12abc" counts as 12 and "abc" as 0. The range is checked in 64
    // bits, before the cast to int.
    const std::int64_t n = CMapNumbers::AtoI(count);
    if (n < 0 || n > CGameMap::kMaxTileCount)
        return Fail(nCountLine,
                    "tile count " + count + " is out of range (0 to " + std::to_string(CGameMap::kMaxTileCount) + ")");
    m_map.SetTileCount(static_cast<int>(n));
    return true;
}

bool CMapFileReader::ReadCodeKeys()
{
    // In the file's order. A value is kept only when it reads whole: a failed read leaves no half
    // number for the level's rules to find fault with.
    const char* names[] = {"code key C tile", "code key B tile", "code key A tile"};
    int* tiles[] = {&m_map.m_nCodeKeyTileC, &m_map.m_nCodeKeyTileB, &m_map.m_nCodeKeyTileA};
    for (int i = 0; i < 3; ++i) {
        int n = 0;
        if (!Integer(n, names[i]))
            return false;
        *tiles[i] = n;
        // The file has C first while the sources count A as 0: i = 0 gives 2 for C, i = 2 gives 0
        // for A.
        if (m_report.m_bCollectObjectWarnings)
            m_report.m_sources.SetCodeKey(2 - i, m_tok.TokenLine(), m_nWordPos);
    }
    return true;
}

bool CMapFileReader::ReadTileBlocks()
{
    int n = 0;
    // Ends after the last tile's block, not after a number of blocks. With 3 tiles, blocks 2, 1,
    // 2, 3 are all read, and one after 3 is left to ReportSkippedBlocks. Tiles may lack a block,
    // and with no tiles none is read.
    for (int nBlocks = 1; n < m_map.m_nTileCount; ++nBlocks) {
        // Progress is asked once in 1024 blocks; false from it ends the read with an error that
        // has no line.
        if (nBlocks % 1024 == 0 && m_report.m_progress && !m_report.m_progress(m_tok.Position(), m_tok.Data().size()))
            return Fail(0, CMapReadReport::kCancelled);
        std::string word;
        if (!m_tok.ReadWord(word))
            return Fail(m_tok.LastLine(), CMapFormat::kEndsEarly);
        if (!CMapNumbers::ParseInteger(word, n))
            return Fail(m_tok.TokenLine(), "tile number " + NotAnInteger(word));
        // The file counts tiles from 1, m_vecTiles from 0. This check is what makes n - 1 a valid
        // index further on.
        if (n < 1 || n > m_map.m_nTileCount)
            return Fail(m_tok.TokenLine(), "tile number " + std::to_string(n) + " is not a tile of the map (1 to " +
                                               std::to_string(m_map.m_nTileCount) + ")");
        if (m_report.m_bCollectObjectWarnings)
            m_report.m_sources.AddBlock(n - 1);
        if (!ReadObjects(n - 1))
            return false;
    }
    return true;
}

bool CMapFileReader::ReadObjects(int nTile)
{
    // Gathered first, then added at once, so that a tile holds no more room than its objects need.
    m_vecBlock.clear();
    std::string_view word;
    while (true) {
        // A plain line, as the editor writes them all, is read as it is found: one pass over its
        // bytes. Anything else is split off as a word first and read by the format's general rules.
        const std::string_view rest = m_tok.Rest();
        CGameObject o;
        // A match counts only if it ends where the word does, at a space or the end of the text.
        // Otherwise nothing has been skipped yet, and NextWord takes the same word from its start.
        if (const size_t n = CObjectLine::ReadPlain(rest, nTile, o);
            n > 0 && (n == rest.size() || CMapTokenizer::IsSpace(rest[n]))) {
            m_tok.Skip(n);
            word = rest.substr(0, n);
            m_vecBlock.push_back(m_parser.Give(o));
        } else {
            if (!m_tok.NextWord(word))
                return FailInBlock(nTile, m_tok.LastLine(), CMapFormat::kEndsEarly);
            // Any word that begins with '#' ends the block, "#5" as well as "#".
            if (word[0] == '#')
                break;
            if (word[0] == '.')
                return FailInBlock(nTile, m_tok.TokenLine(), "object line " + Quoted(word) + " has no type letter");
            m_vecBlock.push_back(m_parser.Parse(word, nTile));
        }
        if (m_report.m_bCollectObjectWarnings)
            NoteObject(word);
    }
    AddBlock(nTile);
    return true;
}

// Appends, so a tile with two blocks holds the objects of both in file order, the order in which
// the sources count them.
void CMapFileReader::AddBlock(int nTile)
{
    CTileList& list = m_map.m_vecTiles[static_cast<size_t>(nTile)];
    list.insert(list.end(), m_vecBlock.begin(), m_vecBlock.end());
}

bool CMapFileReader::FailInBlock(int nTile, int nLine, std::string strText)
{
    // The objects read so far are kept for check, which names them as the file does; the map of a
    // failed read is the caller's to drop.
    if (m_report.m_bCollectObjectWarnings) {
        // The size is taken before AddBlock changes it: with 3 objects from an earlier block and 2
        // gathered now, the unended block starts at index 3.
        m_report.m_sources.SetUnendedBlock(nTile,
                                           static_cast<int>(m_map.m_vecTiles[static_cast<size_t>(nTile)].size()));
        AddBlock(nTile);
    }
    return Fail(nLine, std::move(strText));
}

void CMapFileReader::NoteObject(std::string_view word)
{
    // Works only while word is a view into the tokenizer's own text; a copy of the word would give
    // a meaningless distance.
    const qsizetype nPos = word.data() - m_tok.Data().constData();
    m_report.m_sources.AddObject(m_tok.TokenLine(), nPos);
    // The object must already be in m_vecBlock, as back() is taken to be the one this word gave.
    CheckClampedFields(m_vecBlock.back(), word, nPos);
}

void CMapFileReader::CheckClampedFields(const CGameObject& o, std::string_view word, qsizetype nPos)
{
    const Fields fields = CMapFormat::SplitObjectLine(word);
    // The object's y counts from the top of the map, the file's from the top of the tile, so the
    // tile's top is taken off before the two are compared.
    const std::int64_t top = std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
    const std::pair<const char*, std::int64_t> kept[] = {
        {"subtype", o.m_nSubtype}, {"x", o.m_nX}, {"y", o.m_nY - top}, {"flag", o.m_nFlag}};
    for (size_t i = 0; i < 4; ++i) {
        const std::string_view field = fields[i + 1];
        // The field is read again without the 32-bit limit, and a difference shows that it was
        // clamped: "3000000000" against a kept 2147483647.
        if (CMapNumbers::AtoI(field) == kept[i].second)
            continue;
        m_report.AddWarning(m_tok.TokenLine(),
                            "object " + Quoted(word) + ": " + kept[i].first + " " + Quoted(field) +
                                " is out of range and reads as " + std::to_string(kept[i].second),
                            nPos);
    }
}

// Gives warnings only and returns true on each path, so that leftover text cannot fail a map whose
// blocks were all read.
bool CMapFileReader::ReportSkippedBlocks()
{
    std::string word;
    while (m_tok.ReadWord(word)) {
        int n = 0;
        const qsizetype nPos = m_tok.Position() - static_cast<qsizetype>(word.size());
        // Without a tile number there is no block to skip, so one warning stands for all the rest.
        if (!CMapNumbers::ParseInteger(word, n)) {
            m_report.AddWarning(m_tok.TokenLine(), "text after the last tile block is not read", nPos);
            return true;
        }
        m_report.AddWarning(m_tok.TokenLine(),
                            "tile block " + std::to_string(n) + " comes after the last tile's block and is not read",
                            nPos);
        // Passes over the block up to its '#', so each skipped block gets one warning. If the file
        // ends first, the outer loop ends too.
        while (m_tok.ReadWord(word) && word[0] != '#') {
        }
    }
    return true;
}
