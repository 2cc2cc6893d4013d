// The map file half of CMapUtility: reader, object-line parser and writer.
#include "model/CMapUtility.h"

#include "CMapFileReader.h"
#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "CMapReadReport.h"
#include "CMapTokenizer.h"
#include "CRegularFileReader.h"
#include "CSafeFileWriter.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QFileDevice>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

bool IsPlainFileName(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// How an object is written, for messages about it.
std::string ObjectText(const CGameObject& o)
{
    return std::string(1, o.m_cType) + "." + std::to_string(o.m_nSubtype) + "." + std::to_string(o.m_nX) + "." +
           std::to_string(CMapUtility().GetTileY(o)) + "." + std::to_string(o.m_nFlag);
}

// A sequential device may be endless: it is read in pieces, up to one byte past the size limit.
QByteArray ReadAtMostPastTheLimit(QIODevice& device)
{
    QByteArray data;
    constexpr qint64 kChunk = qint64{1} << 20;
    while (data.size() <= CMapFormat::kMaxFileSize) {
        const QByteArray chunk = device.read(std::min(kChunk, CMapFormat::kMaxFileSize + 1 - data.size()));
        if (chunk.isEmpty())
            break;
        data.append(chunk);
    }
    return data;
}

QByteArray MapText(const CGameMap& map)
{
    QByteArray out;
    auto line = [&out](std::string_view s) {
        out.append(s.data(), static_cast<qsizetype>(s.size()));
        out.append("\r\n");
    };
    for (const std::string& s : map.m_vecMissionInfo)
        line(s);
    line(CMapFormat::kEndMissionInfo);
    line(map.m_strBackgroundName);
    line(CMapFormat::kMusic);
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
            line(ObjectText(o));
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
    QByteArray data;
    std::string error;
    const QString path = QString::fromLocal8Bit(strPath.data(), static_cast<qsizetype>(strPath.size()));
    if (!CRegularFileReader::Read(path, CMapFormat::kMaxFileSize, data, error)) {
        report.SetError(0, error);
        return false;
    }
    return CMapFileReader(map, std::move(data), strImageRoot, store, report).Read();
}

bool CMapUtility::ReadMap(CGameMap& map, QIODevice& device, const std::string& strImageRoot, const CImageStore& store,
                          CMapReadReport& report) const
{
    if (!device.isSequential() && device.size() - device.pos() > CMapFormat::kMaxFileSize) {
        report.SetError(0, "the file is too large to be a map (" + std::to_string(device.size()) + " bytes)");
        return false;
    }
    QByteArray data = device.isSequential() ? ReadAtMostPastTheLimit(device) : device.readAll();
    if (data.size() > CMapFormat::kMaxFileSize) {
        report.SetError(0, "the file is too large to be a map (more than " +
                               std::to_string(CMapFormat::kMaxFileSize) + " bytes)");
        return false;
    }
    auto* pFile = qobject_cast<QFileDevice*>(&device);
    if (!device.isReadable() || (pFile && pFile->error() != QFileDevice::NoError)) {
        report.SetError(0, "cannot be read: " + device.errorString().toStdString());
        return false;
    }
    return CMapFileReader(map, std::move(data), strImageRoot, store, report).Read();
}

bool CMapUtility::SetBackground(CGameMap& map, const std::string& strName, const std::string& strImageRoot,
                                const CImageStore& store, std::string* pError) const
{
    map.m_strBackgroundName = strName;
    map.m_strBackgroundPath = strImageRoot + "backgrounds/" + strName;
    map.m_bmpBackground = QImage();
    if (strName.size() > CMapFormat::kMaxFileNameLength) {
        SetError(pError, "the background name is longer than any file name (" + std::to_string(strName.size()) +
                             " bytes)");
        return false;
    }
    if (!IsPlainFileName(strName)) {
        SetError(pError, "the background name " + CMapFormat::Quoted(strName) + " is not a plain file name");
        return false;
    }
    map.m_bmpBackground = CImageStore::LoadPicture(store.ResolvePath(map.m_strBackgroundPath), pError);
    return !map.m_bmpBackground.isNull();
}

CGameObject CMapUtility::ParseObjectLine(const std::string& strLine, int nTile, const CImageStore& store) const
{
    CGameObject o;
    const auto [type, subtype, x, y, flag] = CMapFormat::SplitObjectLine(strLine);
    o.m_nTile = nTile;
    if (!type.empty())
        o.m_cType = type[0];
    o.m_nSubtype = CMapNumbers::Saturate(CMapNumbers::AtoI(subtype));
    o.m_nX = CMapNumbers::Saturate(CMapNumbers::AtoI(x));
    // The y within the tile saturates where it or the whole-map y would leave the 32-bit range,
    // so that the writer gives back exactly the number it keeps.
    const std::int64_t nTop = std::int64_t{nTile} * CGameMap::kTileHeight;
    o.m_nY = static_cast<int>(nTop + std::clamp<std::int64_t>(CMapNumbers::AtoI(y), std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max() - nTop));
    o.m_nFlag = CMapNumbers::Saturate(CMapNumbers::AtoI(flag));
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
        return "the background picture name " + CMapFormat::Quoted(map.m_strBackgroundName) + " holds a space";
    for (const std::string& s : map.m_vecMissionInfo) {
        if (s == CMapFormat::kEndMissionInfo)
            return "a mission line reads \"END_MISSION_INFO\"";
        if (s.find('\n') != std::string::npos)
            return "a mission line holds a line break";
    }
    if (map.m_nTileCount < 0 || static_cast<size_t>(map.m_nTileCount) != map.m_vecTiles.size())
        return "the map's tile count does not match its tiles";
    for (size_t t = 0; t < map.m_vecTiles.size(); ++t) {
        for (const CGameObject& o : map.m_vecTiles[t]) {
            const char c = o.m_cType;
            if (c == '\0' || c == '.' || c == '#' || CMapTokenizer::IsSpace(c))
                return "the object " + CMapFormat::Quoted(ObjectText(o)) + " in tile " + std::to_string(t) +
                       " has the type letter " + CMapFormat::Quoted(std::string_view(&c, 1)) + ", which cannot be read back";
        }
    }
    return {};
}

bool CMapUtility::WriteMap(const CGameMap& map, QIODevice& device, std::string* pError) const
{
    std::string error = WhyNotWritable(map);
    const bool bOk = error.empty() && CSafeFileWriter::WriteAll(device, MapText(map), error);
    if (!bOk)
        SetError(pError, error);
    return bOk;
}

bool CMapUtility::WriteMap(const CGameMap& map, const std::string& strPath, std::string* pError) const
{
    std::string error = WhyNotWritable(map);
    const QString path = QString::fromLocal8Bit(strPath.data(), static_cast<qsizetype>(strPath.size()));
    const bool bOk = error.empty() && CSafeFileWriter::Replace(path, MapText(map), error);
    if (!bOk)
        SetError(pError, error);
    return bOk;
}
