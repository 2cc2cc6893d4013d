// The map file half of CMapUtility: reader, object-line parser and writer.
#include "model/CMapUtility.h"

#include "CMapFileReader.h"
#include "CMapFormat.h"
#include "CMapNumbers.h"
#include "CMapReadReport.h"
#include "CMapTokenizer.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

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

std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

bool IsPlainFileName(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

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

bool CMapUtility::ReadMap(CGameMap& map, QIODevice& device, const std::string& strImageRoot, const CImageStore& store,
                          CMapReadReport& report) const
{
    if (!device.isSequential() && device.size() - device.pos() > CMapFormat::kMaxFileSize) {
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

bool CMapUtility::SetBackground(CGameMap& map, const std::string& strName, const std::string& strImageRoot,
                                const CImageStore& store, std::string* pError) const
{
    map.m_strBackgroundName = strName;
    map.m_strBackgroundPath = strImageRoot + "backgrounds/" + strName;
    map.m_bmpBackground = QImage();
    if (!IsPlainFileName(strName)) {
        SetError(pError, "the background name " + Quoted(strName) + " is not a plain file name");
        return false;
    }
    map.m_bmpBackground = CImageStore::LoadPicture(store.ResolvePath(map.m_strBackgroundPath), pError);
    return !map.m_bmpBackground.isNull();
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
    o.m_nSubtype = CMapNumbers::Saturate(CMapNumbers::AtoI(subtype));
    o.m_nX = CMapNumbers::Saturate(CMapNumbers::AtoI(x));
    // The y within the tile saturates where it or the whole-map y would leave the 32-bit range,
    // so that the writer gives back exactly the number it keeps.
    const std::int64_t nTop = std::int64_t{nTile} * CGameMap::kTileHeight;
    o.m_nY = static_cast<int>(nTop + std::clamp<std::int64_t>(CMapNumbers::AtoI(y), std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max() - nTop));
    o.m_nFlag = CMapNumbers::Saturate(CMapNumbers::AtoI(rest));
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
        if (s == CMapFormat::kEndMissionInfo)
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
    // QSaveFile writes beside the target and renames over it only on commit: a map the writer
    // refuses, or a failed write, leaves the old file as it was.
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
