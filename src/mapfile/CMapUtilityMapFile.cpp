// The map file half of CMapUtility: reader, object-line parser and writer.
#include "model/CMapUtility.h"

#include "CMapReadReport.h"
#include "CMapTokenizer.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr std::string_view kEndMissionInfo = "END_MISSION_INFO";
constexpr std::string_view kMusic = "music1.wav";
constexpr size_t kMaxLineLength = 255;
constexpr const char* kEndsEarly = "the file ends before the last tile block's \"#\"";
// Far beyond any level (the largest map's tile blocks take about 60 MiB); reading more would
// only exhaust memory.
constexpr qint64 kMaxFileSize = qint64{256} << 20;

int Saturate(std::int64_t n)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Like the C library's atoi on one word: an optional sign, then digits up to the first other
// character; no digits give 0. Out-of-range values saturate instead of being undefined.
std::int64_t AtoI(std::string_view s)
{
    size_t i = 0;
    bool bNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        bNegative = s[i++] == '-';
    std::int64_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        n = std::min<std::int64_t>(n * 10 + (s[i] - '0'), std::int64_t{1} << 40);
    return bNegative ? -n : n;
}

// A whole word that is an integer (optional sign, digits); false for anything else.
bool ParseInteger(std::string_view s, int& n)
{
    if (!s.empty() && s[0] == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s[0] == '-')
            return false;
    }
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, n);
    return ec == std::errc() && ptr == end;
}

// Splits "a.b.c.d.e" as the format does: the fifth field keeps any further dots, and a text
// without a dot serves as every field that is still missing.
std::string_view TakeField(std::string_view& rest)
{
    const size_t pos = rest.find('.');
    if (pos == std::string_view::npos)
        return rest;
    std::string_view field = rest.substr(0, pos);
    rest.remove_prefix(pos + 1);
    return field;
}

bool IsPlainFileName(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

// Reads one map; each step reports its own failure with the line it was on.
class CMapFileReader {
public:
    CMapFileReader(CGameMap& map, QByteArray data, const std::string& strImageRoot, const CImageStore& store,
                   CMapReadReport& report)
        : m_map(map), m_tok(std::move(data)), m_strImageRoot(strImageRoot), m_store(store), m_report(report)
    {
    }

    bool Read()
    {
        return ReadMissionInfo() && ReadBackground() && ReadHeader() && ReadCodeKeys() && ReadTileBlocks() &&
               ReportSkippedBlocks();
    }

private:
    bool Fail(int nLine, std::string strText)
    {
        m_report.SetError(nLine, std::move(strText));
        return false;
    }

    bool Word(std::string& w, const char* pWhat)
    {
        if (m_tok.ReadWord(w))
            return true;
        return Fail(m_tok.LastLine(), std::string("the file ends before ") + pWhat);
    }

    bool Integer(int& n, const char* pWhat)
    {
        std::string w;
        if (!Word(w, pWhat))
            return false;
        if (ParseInteger(w, n))
            return true;
        return Fail(m_tok.TokenLine(), std::string(pWhat) + " " + Quoted(w) + " is not a whole number");
    }

    bool ReadMissionInfo()
    {
        std::string line;
        while (m_tok.ReadLine(line)) {
            if (line == kEndMissionInfo)
                return true;
            if (line.size() > kMaxLineLength)
                m_report.AddWarning(m_tok.TokenLine(), "mission line is longer than 255 characters");
            m_map.m_vecMissionInfo.push_back(line);
        }
        return Fail(m_tok.LastLine(), "the file ends before the line \"END_MISSION_INFO\"");
    }

    bool ReadBackground()
    {
        std::string name;
        if (!Word(name, "the background picture's name"))
            return false;
        m_map.m_strBackgroundName = name;
        m_map.m_strBackgroundPath = m_strImageRoot + "backgrounds/" + name;
        m_map.m_bmpBackground = QImage();
        std::string error;
        if (!IsPlainFileName(name))
            error = "the background name " + Quoted(name) + " is not a plain file name";
        else
            m_map.m_bmpBackground =
                CImageStore::LoadPicture(m_store.ResolvePath(m_map.m_strBackgroundPath), &error);
        m_report.m_bBackgroundLoaded = !m_map.m_bmpBackground.isNull();
        if (!m_report.m_bBackgroundLoaded) {
            m_report.m_strBackgroundError = error;
            m_report.AddWarning(m_tok.TokenLine(), "background picture cannot be loaded: " + error);
        }
        return true;
    }

    bool ReadHeader()
    {
        std::string music, count, flag;
        if (!Word(music, "the music file name") || !Word(count, "the tile count"))
            return false;
        const int nCountLine = m_tok.TokenLine();
        if (!Word(flag, "the true/false value"))
            return false;
        m_map.m_bMapFlag = flag == "true";
        const std::int64_t n = AtoI(count);
        if (n < 0 || n > CGameMap::kMaxTileCount)
            return Fail(nCountLine, "tile count " + count + " is out of range (0 to " +
                                        std::to_string(CGameMap::kMaxTileCount) + ")");
        m_map.SetTileCount(static_cast<int>(n));
        return true;
    }

    bool ReadCodeKeys()
    {
        const char* names[] = {"code key C tile", "code key B tile", "code key A tile"};
        int* tiles[] = {&m_map.m_nCodeKeyTileC, &m_map.m_nCodeKeyTileB, &m_map.m_nCodeKeyTileA};
        for (int i = 0; i < 3; ++i) {
            if (!Integer(*tiles[i], names[i]))
                return false;
            const int t = *tiles[i];
            if (t != -1 && (t < 0 || t >= m_map.m_nTileCount))
                m_report.AddWarning(m_tok.TokenLine(),
                                    std::string(names[i]) + " " + std::to_string(t) + " is not a tile of the map");
        }
        return true;
    }

    bool ReadTileBlocks()
    {
        int n = 0;
        while (n < m_map.m_nTileCount) {
            std::string word;
            if (!m_tok.ReadWord(word))
                return Fail(m_tok.LastLine(), kEndsEarly);
            if (!ParseInteger(word, n))
                return Fail(m_tok.TokenLine(), "tile number " + Quoted(word) + " is not a whole number");
            if (n < 1 || n > m_map.m_nTileCount)
                return Fail(m_tok.TokenLine(), "tile number " + std::to_string(n) + " is not a tile of the map (1 to " +
                                                   std::to_string(m_map.m_nTileCount) + ")");
            if (!ReadObjects(n - 1))
                return false;
        }
        return true;
    }

    bool ReadObjects(int nTile)
    {
        CMapUtility util;
        CTileList& list = m_map.m_vecTiles[static_cast<size_t>(nTile)];
        std::string word;
        while (true) {
            if (!m_tok.ReadWord(word))
                return Fail(m_tok.LastLine(), kEndsEarly);
            if (word[0] == '#')
                return true;
            if (word[0] == '.')
                return Fail(m_tok.TokenLine(), "object line " + Quoted(word) + " has no type letter");
            list.push_back(util.ParseObjectLine(word, nTile, m_store));
            if (m_report.m_bCollectObjectWarnings)
                CheckObject(list.back(), word);
        }
    }

    void CheckObject(const CGameObject& o, const std::string& word)
    {
        const int nLine = m_tok.TokenLine();
        const std::string what = "object " + Quoted(word);
        if (o.m_nImageIndex < 0)
            m_report.AddWarning(nLine, what + " has no picture in the picture set" +
                                           (o.m_strImagePath.empty() ? "" : " (" + o.m_strImagePath + ")"));
        const std::int64_t top = std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
        if (o.m_nY < top || std::int64_t{o.m_nY} + o.m_nHeight > top + CGameMap::kTileHeight)
            m_report.AddWarning(nLine, what + " lies outside the band of tile " + std::to_string(o.m_nTile));
        if (o.m_nX < 0 || std::int64_t{o.m_nX} + o.m_nWidth > CGameMap::kTileWidth)
            m_report.AddWarning(nLine, what + " lies outside the map's width");
        const bool bOneToThree = o.m_nSubtype >= 1 && o.m_nSubtype <= 3;
        if ((o.m_cType == 'd' || o.m_cType == 'D') && !bOneToThree)
            m_report.AddWarning(nLine, "door " + Quoted(word) + " has no key (1 to 3)");
        if ((o.m_cType == 'h' || o.m_cType == 'H') && !bOneToThree)
            m_report.AddWarning(nLine, "gate " + Quoted(word) + " has no marker (1 to 3)");
    }

    // Blocks after the last tile's block are not part of the map; say so rather than drop
    // them silently.
    bool ReportSkippedBlocks()
    {
        std::string word;
        while (m_tok.ReadWord(word)) {
            int n = 0;
            if (!ParseInteger(word, n)) {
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

    CGameMap& m_map;
    CMapTokenizer m_tok;
    const std::string& m_strImageRoot;
    const CImageStore& m_store;
    CMapReadReport& m_report;
};

QByteArray MapText(const CGameMap& map)
{
    CMapUtility util;
    QByteArray out;
    auto line = [&out](std::string_view s) {
        out.append(s.data(), static_cast<qsizetype>(s.size()));
        out.append("\r\n");
    };
    for (const std::string& s : map.m_vecMissionInfo)
        line(s);
    line(kEndMissionInfo);
    line(map.m_strBackgroundName);
    line(kMusic);
    line(std::to_string(map.m_nTileCount));
    line("");
    line(map.m_bMapFlag ? "true" : "false");
    line(std::to_string(map.m_nCodeKeyTileC));
    line(std::to_string(map.m_nCodeKeyTileB));
    line(std::to_string(map.m_nCodeKeyTileA));
    line("");
    for (int t = 0; t < map.m_nTileCount; ++t) {
        line("");
        line(std::to_string(t + 1));
        for (const CGameObject& o : map.m_vecTiles[static_cast<size_t>(t)]) {
            line(std::string(1, o.m_cType) + "." + std::to_string(o.m_nSubtype) + "." +
                 std::to_string(util.GetTileX(o)) + "." + std::to_string(util.GetTileY(o)) + "." +
                 std::to_string(o.m_nFlag));
        }
        line("#");
        line("");
    }
    return out;
}

void SetError(std::string* pError, std::string strText)
{
    if (pError)
        *pError = std::move(strText);
}

} // namespace

bool CMapUtility::ReadMap(CGameMap& map, const std::string& strPath, const std::string& strImageRoot,
                          const CImageStore& store, CMapReadReport& report) const
{
    QFile file(QString::fromLocal8Bit(strPath.data(), static_cast<qsizetype>(strPath.size())));
    if (QFileInfo(file.fileName()).isDir()) {
        report.SetError(0, "it is a folder, not a map file");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report.SetError(0, "cannot be opened: " + file.errorString().toStdString());
        return false;
    }
    return ReadMap(map, file, strImageRoot, store, report);
}

bool CMapUtility::ReadMap(CGameMap& map, QIODevice& device, const std::string& strImageRoot,
                          const CImageStore& store, CMapReadReport& report) const
{
    if (!device.isSequential() && device.size() - device.pos() > kMaxFileSize) {
        report.SetError(0, "the file is too large to be a map (" + std::to_string(device.size()) + " bytes)");
        return false;
    }
    QByteArray data = device.readAll();
    auto* pFile = qobject_cast<QFileDevice*>(&device);
    if (!device.isReadable() || (pFile && pFile->error() != QFileDevice::NoError)) {
        report.SetError(0, "cannot be read: " + device.errorString().toStdString());
        return false;
    }
    return CMapFileReader(map, std::move(data), strImageRoot, store, report).Read();
}

CGameObject CMapUtility::ParseObjectLine(const std::string& strLine, int nTile, const CImageStore& store) const
{
    CGameObject o;
    std::string_view rest = strLine;
    const std::string_view type = TakeField(rest);
    const std::string_view subtype = TakeField(rest);
    const std::string_view x = TakeField(rest);
    const std::string_view y = TakeField(rest);
    o.m_nTile = nTile;
    if (!type.empty())
        o.m_cType = type[0];
    o.m_nSubtype = Saturate(AtoI(subtype));
    o.m_nX = Saturate(AtoI(x));
    // The y within the tile saturates where it or the whole-map y would leave the 32-bit range,
    // so that the writer gives back exactly the number it keeps.
    const std::int64_t nTop = std::int64_t{nTile} * CGameMap::kTileHeight;
    o.m_nY = static_cast<int>(nTop + std::clamp<std::int64_t>(AtoI(y), std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max() - nTop));
    o.m_nFlag = Saturate(AtoI(rest));
    o.m_strImagePath = GetObjectImagePath(o);
    o.m_nImageIndex = store.FindImage(o.m_strImagePath);
    const bool bKnown = o.m_nImageIndex >= 0;
    o.m_nWidth = bKnown ? store.GetImageWidth(o.m_nImageIndex) : CGameObject::kPlaceholderSize;
    o.m_nHeight = bKnown ? store.GetImageHeight(o.m_nImageIndex) : CGameObject::kPlaceholderSize;
    return o;
}

std::string CMapUtility::WhyNotWritable(const CGameMap& map) const
{
    if (map.m_strBackgroundName.empty())
        return "the map has no background picture name";
    if (std::any_of(map.m_strBackgroundName.begin(), map.m_strBackgroundName.end(), CMapTokenizer::IsSpace))
        return "the background picture name " + Quoted(map.m_strBackgroundName) + " holds a space";
    for (const std::string& s : map.m_vecMissionInfo) {
        if (s == kEndMissionInfo)
            return "a mission line reads \"END_MISSION_INFO\"";
        if (s.find('\n') != std::string::npos)
            return "a mission line holds a line break";
    }
    if (map.m_nTileCount < 0 || static_cast<size_t>(map.m_nTileCount) != map.m_vecTiles.size())
        return "the map's tile count does not match its tiles";
    for (const CTileList& list : map.m_vecTiles) {
        for (const CGameObject& o : list) {
            const char c = o.m_cType;
            if (c == '\0' || c == '.' || c == '#' || CMapTokenizer::IsSpace(c))
                return "an object has the type letter " + Quoted(std::string(1, c));
        }
    }
    return {};
}

bool CMapUtility::WriteMap(const CGameMap& map, QIODevice& device, std::string* pError) const
{
    if (std::string why = WhyNotWritable(map); !why.empty()) {
        SetError(pError, why);
        return false;
    }
    const QByteArray text = MapText(map);
    if (device.write(text) != text.size()) {
        SetError(pError, device.errorString().toStdString());
        return false;
    }
    return true;
}

bool CMapUtility::WriteMap(const CGameMap& map, const std::string& strPath, std::string* pError) const
{
    const QString path = QString::fromLocal8Bit(strPath.data(), static_cast<qsizetype>(strPath.size()));
    const QFileInfo info(path);
    if (info.isDir()) {
        SetError(pError, "it is a folder");
        return false;
    }
    if (!info.dir().exists()) {
        SetError(pError, "the folder " + info.dir().path().toStdString() + " does not exist");
        return false;
    }
    if (std::string why = WhyNotWritable(map); !why.empty()) {
        SetError(pError, why);
        return false;
    }
    // QSaveFile writes beside the target and renames over it: a failed save leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(pError, file.errorString().toStdString());
        return false;
    }
    if (!WriteMap(map, file, pError))
        return false;
    if (!file.commit()) {
        SetError(pError, file.errorString().toStdString());
        return false;
    }
    return true;
}
