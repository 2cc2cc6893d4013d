#include "CMapFileReader.h"

#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "CMapReadReport.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "rules/CLevelRules.h"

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
    const qsizetype i = data.indexOf('\r');
    return i >= 0 && (i + 1 == data.size() || data[i + 1] != '\n');
}

} // namespace

CMapFileReader::CMapFileReader(CGameMap& map, QByteArray data, const std::string& strImageRoot,
                               const CImageStore& store, CMapReadReport& report)
    : m_map(map), m_tok(std::move(data)), m_strImageRoot(strImageRoot), m_store(store), m_report(report),
      m_parser(store)
{}

bool CMapFileReader::Read()
{
    return ReadMissionInfo() && ReadBackground() && ReadHeader() && ReadCodeKeys() && ReadTileBlocks() &&
           ReportSkippedBlocks();
}

bool CMapFileReader::Fail(int nLine, std::string strText)
{
    m_report.SetError(nLine, std::move(strText));
    return false;
}

bool CMapFileReader::Word(std::string& w, const char* pWhat)
{
    if (m_tok.ReadWord(w))
        return true;
    return Fail(m_tok.LastLine(), std::string("the file ends before ") + pWhat);
}

bool CMapFileReader::Integer(int& n, const char* pWhat)
{
    std::string w;
    if (!Word(w, pWhat))
        return false;
    if (CMapNumbers::ParseInteger(w, n))
        return true;
    return Fail(m_tok.TokenLine(), std::string(pWhat) + " " + NotAnInteger(w));
}

bool CMapFileReader::ReadMissionInfo()
{
    std::string line;
    while (m_tok.ReadLine(line)) {
        if (line == CMapFormat::kEndMissionInfo)
            return true;
        if (line.size() > CMapFormat::kMaxLineLength)
            m_report.AddWarning(m_tok.TokenLine(), "mission line is longer than 255 characters");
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
    m_report.m_bBackgroundLoaded = CMapUtility().SetBackground(m_map, name, m_strImageRoot, m_store, &error);
    if (!m_report.m_bBackgroundLoaded)
        m_report.AddWarning(m_tok.TokenLine(), "background picture cannot be loaded: " + error);
    return true;
}

bool CMapFileReader::ReadHeader()
{
    std::string music, count, flag;
    if (!Word(music, "the music file name") || !Word(count, "the tile count"))
        return false;
    const int nCountLine = m_tok.TokenLine();
    if (!Word(flag, "the true/false value"))
        return false;
    m_map.m_bMapFlag = flag == "true";
    const std::int64_t n = CMapNumbers::AtoI(count);
    if (n < 0 || n > CGameMap::kMaxTileCount)
        return Fail(nCountLine,
                    "tile count " + count + " is out of range (0 to " + std::to_string(CGameMap::kMaxTileCount) + ")");
    m_map.SetTileCount(static_cast<int>(n));
    return true;
}

bool CMapFileReader::ReadCodeKeys()
{
    const char* names[] = {"code key C tile", "code key B tile", "code key A tile"};
    int* tiles[] = {&m_map.m_nCodeKeyTileC, &m_map.m_nCodeKeyTileB, &m_map.m_nCodeKeyTileA};
    for (int i = 0; i < 3; ++i) {
        if (!Integer(*tiles[i], names[i]))
            return false;
        if (!CLevelRules::CodeKeyTileIsValid(m_map, *tiles[i]))
            m_report.AddWarning(m_tok.TokenLine(), CLevelRules::CodeKeyText(2 - i, *tiles[i]));
    }
    return true;
}

bool CMapFileReader::ReadTileBlocks()
{
    int n = 0;
    for (int nBlocks = 1; n < m_map.m_nTileCount; ++nBlocks) {
        if (nBlocks % 1024 == 0 && m_report.m_progress && !m_report.m_progress(m_tok.Position(), m_tok.Data().size()))
            return Fail(0, CMapReadReport::kCancelled);
        std::string word;
        if (!m_tok.ReadWord(word))
            return Fail(m_tok.LastLine(), CMapFormat::kEndsEarly);
        if (!CMapNumbers::ParseInteger(word, n))
            return Fail(m_tok.TokenLine(), "tile number " + NotAnInteger(word));
        if (n < 1 || n > m_map.m_nTileCount)
            return Fail(m_tok.TokenLine(), "tile number " + std::to_string(n) + " is not a tile of the map (1 to " +
                                               std::to_string(m_map.m_nTileCount) + ")");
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
        if (!m_tok.NextWord(word))
            return Fail(m_tok.LastLine(), CMapFormat::kEndsEarly);
        if (word[0] == '#')
            break;
        if (word[0] == '.')
            return Fail(m_tok.TokenLine(), "object line " + Quoted(word) + " has no type letter");
        m_vecBlock.push_back(m_parser.Parse(word, nTile));
        if (m_report.m_bCollectObjectWarnings) {
            CheckObject(m_vecBlock.back(), word);
            m_vecBlockLines.emplace_back(m_tok.TokenLine(), std::string(word));
        }
    }
    CTileList& list = m_map.m_vecTiles[static_cast<size_t>(nTile)];
    const size_t nFirst = list.size();
    list.insert(list.end(), m_vecBlock.begin(), m_vecBlock.end());
    // Rules about the tile as a whole, once its objects are in.
    if (m_report.m_bCollectObjectWarnings) {
        const std::vector<int> duplicates = CLevelRules::Duplicates(list);
        for (size_t i = nFirst; i < list.size(); ++i) {
            const auto& [nLine, word] = m_vecBlockLines[i - nFirst];
            if (duplicates[i] >= 0)
                m_report.AddWarning(nLine, CLevelRules::DuplicateText(Quoted(word), duplicates[i]));
        }
    }
    m_vecBlockLines.clear();
    return true;
}

void CMapFileReader::CheckObject(const CGameObject& o, std::string_view word)
{
    const int nLine = m_tok.TokenLine();
    CLevelRules::CheckObject(
        o, [word] { return Quoted(word); },
        [this, nLine](std::string strText) { m_report.AddWarning(nLine, std::move(strText)); });
    CheckClampedFields(o, word);
}

void CMapFileReader::CheckClampedFields(const CGameObject& o, std::string_view word)
{
    const Fields fields = CMapFormat::SplitObjectLine(word);
    const std::int64_t top = std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
    const std::pair<const char*, std::int64_t> kept[] = {
        {"subtype", o.m_nSubtype}, {"x", o.m_nX}, {"y", o.m_nY - top}, {"flag", o.m_nFlag}};
    for (size_t i = 0; i < 4; ++i) {
        const std::string_view field = fields[i + 1];
        if (CMapNumbers::AtoI(field) == kept[i].second)
            continue;
        m_report.AddWarning(m_tok.TokenLine(), "object " + Quoted(word) + ": " + kept[i].first + " " + Quoted(field) +
                                                   " is out of range and reads as " + std::to_string(kept[i].second));
    }
}

bool CMapFileReader::ReportSkippedBlocks()
{
    std::string word;
    while (m_tok.ReadWord(word)) {
        int n = 0;
        if (!CMapNumbers::ParseInteger(word, n)) {
            m_report.AddWarning(m_tok.TokenLine(), "text after the last tile block is not read");
            return true;
        }
        m_report.AddWarning(m_tok.TokenLine(),
                            "tile block " + std::to_string(n) + " comes after the last tile's block and is not read");
        while (m_tok.ReadWord(word) && word[0] != '#') {
        }
    }
    return true;
}
