#include "CObjectClipboard.h"

#include "CMapFormat.h"
#include "CObjectLine.h"
#include "CObjectLineParser.h"
#include "catalogue/CObjectPictures.h"
#include "model/CGameMap.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace {

constexpr quint32 kMagic = 0x51564f42; // "QVOB"
constexpr quint32 kVersion = 3;
constexpr qsizetype kHeaderSize = 4 * 4;
// Five numbers, a type letter and the number of its path.
constexpr qsizetype kRecordSize = 5 * 4 + 1 + 4;
constexpr quint32 kMaxPathLength = 4096;
constexpr quint32 kMaxPaths = 4096;
// Tile headers count from 1, as in the file; the whole-map y of a tile must fit in 32 bits.
constexpr qint64 kMaxTileNumber = std::numeric_limits<int>::max() / CGameMap::kTileHeight;

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

} // namespace

QByteArray CObjectClipboard::EncodePrivate(const std::vector<const CGameObject*>& objects)
{
    // Each picture path once, then one fixed-size record an object naming its path by number:
    // written and read with plain copies, so that a hundred thousand objects take a millisecond.
    // Paths are interned, so one path is one pointer.
    std::unordered_map<const std::string*, quint32> pathNumbers;
    std::vector<const std::string*> paths;
    std::vector<quint32> numbers;
    numbers.reserve(objects.size());
    qsizetype nSize = kHeaderSize + static_cast<qsizetype>(objects.size()) * kRecordSize;
    for (const CGameObject* p : objects) {
        const std::string* pPath = &p->m_strImagePath.str();
        const auto [it, bNew] = pathNumbers.try_emplace(pPath, static_cast<quint32>(paths.size()));
        if (bNew) {
            paths.push_back(pPath);
            nSize += 4 + static_cast<qsizetype>(std::min<size_t>(pPath->size(), kMaxPathLength));
        }
        numbers.push_back(it->second);
    }
    QByteArray data(nSize, Qt::Uninitialized);
    char* out = data.data();
    const auto put = [&out](quint32 n) {
        qToLittleEndian(n, out);
        out += 4;
    };
    put(kMagic);
    put(kVersion);
    put(static_cast<quint32>(paths.size()));
    put(static_cast<quint32>(objects.size()));
    for (const std::string* pPath : paths) {
        const size_t nLength = std::min<size_t>(pPath->size(), kMaxPathLength);
        put(static_cast<quint32>(nLength));
        out = std::copy_n(pPath->data(), nLength, out);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        const CGameObject& o = *objects[i];
        for (int n : {o.m_nTile, o.m_nX, o.m_nY, o.m_nSubtype, o.m_nFlag})
            put(static_cast<quint32>(n));
        *out++ = o.m_cType;
        put(numbers[i]);
    }
    return data;
}

QByteArray CObjectClipboard::EncodeText(const std::vector<const CGameObject*>& objects)
{
    // Tile by tile from the top, each object in its tile's order, as in the file. A selection
    // made in map order needs no sorting.
    std::vector<const CGameObject*> sorted;
    const std::vector<const CGameObject*>* pObjects = &objects;
    const auto byTile = [](const CGameObject* a, const CGameObject* b) { return a->m_nTile < b->m_nTile; };
    if (!std::is_sorted(objects.begin(), objects.end(), byTile)) {
        sorted = objects;
        std::stable_sort(sorted.begin(), sorted.end(), byTile);
        pObjects = &sorted;
    }
    constexpr qsizetype kMaxLine = CObjectLine::kMaxLength + 2; // with its CRLF
    constexpr qsizetype kMaxBlock = 2 + 11 + 2 + 5;             // a tile's header and its end
    QByteArray text(static_cast<qsizetype>(pObjects->size()) * (kMaxLine + kMaxBlock), Qt::Uninitialized);
    char* p = text.data();
    const auto line = [&p](std::string_view s) { p = std::copy(s.begin(), s.end(), p); };
    const auto number = [&p](std::int64_t n) { p = std::to_chars(p, p + 21, n).ptr; };
    for (size_t i = 0; i < pObjects->size(); ++i) {
        const CGameObject& o = *(*pObjects)[i];
        if (i == 0 || (*pObjects)[i - 1]->m_nTile != o.m_nTile) {
            line("\r\n");
            number(std::int64_t{o.m_nTile} + 1);
            line("\r\n");
        }
        p = CObjectLine::Write(p, o);
        line("\r\n");
        if (i + 1 == pObjects->size() || (*pObjects)[i + 1]->m_nTile != o.m_nTile)
            line("#\r\n\r\n");
    }
    text.truncate(p - text.data());
    return text;
}

bool CObjectClipboard::DecodePrivate(const QByteArray& data, const CImageStore& store,
                                     std::vector<CGameObject>& objects, std::string& strError)
{
    objects.clear();
    if (data.size() > CMapFormat::kMaxFileSize) {
        strError = "the copied objects are larger than a map file may be";
        return false;
    }
    const char* in = data.constData();
    const char* const end = in + data.size();
    const auto left = [&in, end] { return static_cast<quint64>(end - in); };
    const auto get = [&in] {
        const quint32 n = qFromLittleEndian<quint32>(in);
        in += 4;
        return n;
    };
    const auto fail = [&objects, &strError](std::string strWhy) {
        objects.clear();
        strError = std::move(strWhy);
        return false;
    };
    if (left() < kHeaderSize || get() != kMagic || get() != kVersion)
        return fail("the copied objects are not in a form this editor reads");
    const quint32 nPaths = get();
    const quint32 nCount = get();
    if (nPaths > left() / 4 || nCount > left() / kRecordSize)
        return fail("the copied objects are cut short");
    // Picture paths are kept for the program's life: a set holds a few hundred, no more.
    if (nPaths > kMaxPaths)
        return fail("the copied objects name more than " + std::to_string(kMaxPaths) + " pictures");
    // Each picture looked up once.
    std::vector<std::string_view> paths;
    paths.reserve(nPaths);
    for (quint32 i = 0; i < nPaths; ++i) {
        const quint32 nLength = left() >= 4 ? get() : kMaxPathLength + 1;
        if (nLength > kMaxPathLength || nLength > left())
            return fail("copied picture path " + std::to_string(i + 1) + " is damaged");
        paths.emplace_back(in, nLength);
        in += nLength;
    }
    if (left() != quint64{nCount} * kRecordSize)
        return fail("the copied objects are cut short");
    objects.reserve(nCount);
    CObjectPictures pictures(store);
    std::vector<const CObjectPictures::SPicture*> pictured(nPaths); // by the path's number, once used
    for (quint32 i = 0; i < nCount; ++i) {
        CGameObject& o = objects.emplace_back(); // in place: a hundred thousand are copied once
        o.m_nTile = static_cast<qint32>(get());
        o.m_nX = static_cast<qint32>(get());
        o.m_nY = static_cast<qint32>(get());
        o.m_nSubtype = static_cast<qint32>(get());
        o.m_nFlag = static_cast<qint32>(get());
        o.m_cType = *in++;
        const quint32 nPath = get();
        // Only what a map file can hold: a type letter it reads back, a tile a map can have.
        const bool bType = CObjectLine::IsWritableType(o.m_cType);
        if (o.m_nTile < 0 || o.m_nTile >= kMaxTileNumber || !bType || nPath >= nPaths)
            return fail("copied object " + std::to_string(i + 1) + " is damaged");
        if (!pictured[nPath])
            pictured[nPath] = &pictures.Picture(paths[nPath]);
        CObjectPictures::Give(o, *pictured[nPath]);
    }
    if (objects.empty())
        return fail("no objects were copied");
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
        if (CObjectLine::IsWellFormed(line)) {
            objects.push_back(parser.Parse(line, nTile));
            continue;
        }
        qint64 nNumber = 0;
        const auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), nNumber);
        if (ec != std::errc() || p != line.data() + line.size() || nNumber < 1 || nNumber > kMaxTileNumber) {
            strError = "line " + std::to_string(nLine) +
                       " is neither an object line nor a tile number: " + CMapFormat::Quoted(line);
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
