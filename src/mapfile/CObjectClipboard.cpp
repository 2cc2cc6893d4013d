#include "CObjectClipboard.h"

#include "CMapFormat.h"
#include "CMapTextWriter.h"
#include "CObjectLineParser.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <string_view>

namespace {

constexpr quint32 kMagic = 0x51564f42; // "QVOB"
constexpr quint32 kVersion = 1;
// Seven numbers, a type letter and a path's length: no record is smaller.
constexpr qint64 kMinRecordSize = 7 * 4 + 1 + 4;
constexpr int kMaxPathLength = 4096;
// Tile headers count from 1, as in the file; the whole-map y of a tile must fit in 32 bits.
constexpr qint64 kMaxTileNumber = std::numeric_limits<int>::max() / CGameMap::kTileHeight;

bool IsWholeNumber(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    return !s.empty() && s.size() <= 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// type.subtype.x.y.flag, with a type letter of the format: the only lines taken as objects.
bool IsObjectLine(std::string_view line)
{
    if (line.size() < 2 || line[1] != '.' || std::string_view("bgehdklBGEHDKL").find(line[0]) == std::string_view::npos)
        return false;
    line.remove_prefix(2);
    for (int nField = 0; nField < 4; ++nField) {
        const size_t nDot = line.find('.');
        const bool bLast = nField == 3;
        if (bLast != (nDot == std::string_view::npos) || !IsWholeNumber(line.substr(0, nDot)))
            return false;
        line.remove_prefix(bLast ? line.size() : nDot + 1);
    }
    return true;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

} // namespace

QByteArray CObjectClipboard::EncodePrivate(const std::vector<CGameObject>& objects)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << kMagic << kVersion << static_cast<quint32>(objects.size());
    for (const CGameObject& o : objects) {
        out << qint32(o.m_nTile) << qint32(o.m_nX) << qint32(o.m_nY) << qint32(o.m_nSubtype) << qint32(o.m_nFlag)
            << qint32(o.m_nWidth) << qint32(o.m_nHeight) << quint8(o.m_cType);
        const std::string& path = o.m_strImagePath.str();
        out.writeBytes(path.data(), static_cast<uint>(path.size()));
    }
    return data;
}

QByteArray CObjectClipboard::EncodeText(const std::vector<CGameObject>& objects)
{
    // Tile by tile from the top, each object in its tile's order, as in the file.
    std::map<int, std::vector<const CGameObject*>> tiles;
    for (const CGameObject& o : objects)
        tiles[o.m_nTile].push_back(&o);
    QByteArray text;
    for (const auto& [nTile, list] : tiles) {
        text += "\r\n" + QByteArray::number(qint64{nTile} + 1) + "\r\n";
        for (const CGameObject* p : list)
            text += QByteArray::fromStdString(CMapTextWriter::ObjectText(*p)) + "\r\n";
        text += "#\r\n\r\n";
    }
    return text;
}

void CObjectClipboard::LookUpPicture(CGameObject& o, const CImageStore& store)
{
    o.m_nImageIndex = store.FindImage(o.m_strImagePath.str());
    if (o.m_nImageIndex >= 0) {
        o.m_nWidth = store.GetImageWidth(o.m_nImageIndex);
        o.m_nHeight = store.GetImageHeight(o.m_nImageIndex);
    } else {
        o.m_nWidth = o.m_nHeight = CGameObject::kPlaceholderSize;
    }
}

bool CObjectClipboard::DecodePrivate(const QByteArray& data, const CImageStore& store,
                                     std::vector<CGameObject>& objects, std::string& strError)
{
    objects.clear();
    if (data.size() > CMapFormat::kMaxFileSize) {
        strError = "the copied objects are larger than a map file may be";
        return false;
    }
    QDataStream in(data);
    quint32 nMagic = 0, nVersion = 0, nCount = 0;
    in >> nMagic >> nVersion >> nCount;
    if (in.status() != QDataStream::Ok || nMagic != kMagic || nVersion != kVersion ||
        nCount > static_cast<quint64>(data.size() / kMinRecordSize)) {
        strError = "the copied objects are not in a form this editor reads";
        return false;
    }
    objects.reserve(nCount);
    for (quint32 i = 0; i < nCount; ++i) {
        qint32 nTile, x, y, nSubtype, nFlag, nWidth, nHeight;
        quint8 cType;
        in >> nTile >> x >> y >> nSubtype >> nFlag >> nWidth >> nHeight >> cType;
        quint32 nLength = 0;
        in >> nLength;
        // Only what the map file can hold: a type letter of the format, a tile a map can have.
        const bool bType = std::string_view("bgehdklBGEHDKL").find(static_cast<char>(cType)) != std::string_view::npos;
        if (in.status() != QDataStream::Ok || nLength > kMaxPathLength || nTile < 0 || nTile >= kMaxTileNumber ||
            !bType) {
            strError = "copied object " + std::to_string(i + 1) + " is damaged";
            objects.clear();
            return false;
        }
        std::string path(nLength, '\0');
        if (in.readRawData(path.data(), static_cast<int>(nLength)) != static_cast<int>(nLength)) {
            strError = "copied object " + std::to_string(i + 1) + " is cut short";
            objects.clear();
            return false;
        }
        CGameObject o;
        o.m_nTile = nTile;
        o.m_nX = x;
        o.m_nY = y;
        o.m_nSubtype = nSubtype;
        o.m_nFlag = nFlag;
        o.m_cType = static_cast<char>(cType);
        o.m_strImagePath = path;
        LookUpPicture(o, store);
        objects.push_back(o);
    }
    if (objects.empty()) {
        strError = "no objects were copied";
        return false;
    }
    return true;
}

bool CObjectClipboard::DecodeText(const QByteArray& text, const CImageStore& store, std::vector<CGameObject>& objects,
                                  std::string& strError)
{
    objects.clear();
    if (text.size() > CMapFormat::kMaxFileSize) {
        strError = "the text is larger than a map file may be";
        return false;
    }
    CObjectLineParser parser(store);
    int nTile = 0; // object lines before any tile header belong to the first tile
    int nLine = 0;
    std::string_view rest(text.constData(), static_cast<size_t>(text.size()));
    while (!rest.empty()) {
        ++nLine;
        const size_t nEnd = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, nEnd));
        rest.remove_prefix(nEnd == std::string_view::npos ? rest.size() : nEnd + 1);
        if (line.empty() || line == "#")
            continue;
        if (line.size() > CMapFormat::kMaxLineLength) {
            strError = "line " + std::to_string(nLine) + " is longer than a map file's line may be";
            objects.clear();
            return false;
        }
        if (IsObjectLine(line)) {
            objects.push_back(parser.Parse(line, nTile));
            continue;
        }
        qint64 nNumber = 0;
        const auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), nNumber);
        if (ec != std::errc() || p != line.data() + line.size() || nNumber < 1 || nNumber > kMaxTileNumber) {
            strError = "line " + std::to_string(nLine) + " is neither an object line nor a tile number: " +
                       CMapFormat::Quoted(line);
            objects.clear();
            return false;
        }
        nTile = static_cast<int>(nNumber - 1);
    }
    if (objects.empty()) {
        strError = "the text holds no object line";
        return false;
    }
    return true;
}
