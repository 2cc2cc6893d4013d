// The map file half of CMapUtility: reader, object-line parser and writer.
#include "model/CMapUtility.h"

#include "CContentDigest.h"
#include "CMapFileReader.h"
#include "CMapFormat.h"
#include "CMapReadReport.h"
#include "CMapTextWriter.h"
#include "CObjectLineParser.h"
#include "CRegularFileReader.h"
#include "CSafeFileWriter.h"
#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <string_view>

namespace {

bool IsPlainFileName(const std::string& name)
{
    // The explicit length of 3 takes in the NUL, at which a view made from the bare literal would
    // end.
    return name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// A sequential device may be endless: it is read in pieces, up to one byte past the size limit.
QByteArray ReadAtMostPastTheLimit(QIODevice& device)
{
    QByteArray data;
    constexpr qint64 kChunk = qint64{1} << 20;
    while (data.size() <= CMapFormat::kMaxFileSize) {
        // With exactly the limit already read, this asks for 1 more byte; getting it is how the
        // caller tells a text that is too large from one that just fits.
        const QByteArray chunk = device.read(std::min(kChunk, CMapFormat::kMaxFileSize + 1 - data.size()));
        if (chunk.isEmpty())
            break;
        data.append(chunk);
    }
    return data;
}

// The rest of a device that knows its size. A buffer's bytes are shared, not copied.
QByteArray ReadRest(QIODevice& device)
{
    // A buffer not open for reading goes to readAll instead, so its bytes are not taken; ReadMap
    // then reports it through isReadable.
    if (auto* pBuffer = qobject_cast<QBuffer*>(&device); pBuffer && pBuffer->isReadable()) {
        QByteArray data = pBuffer->data().mid(pBuffer->pos());
        // Leaves the position at the end, where readAll would have left it.
        pBuffer->seek(pBuffer->size());
        return data;
    }
    return device.readAll();
}

// Formats the map a few hundred tiles at a time and writes each piece as it is done: the text
// never exists whole, and its buffer stays small enough to stay in the cache and need no fresh
// pages from the system, which for a large map cost more than the formatting. Progress is told
// after each step.
bool FormatAndWrite(const CGameMap& map, CSafeFileWriter& file, std::string& strError,
                    const std::function<void(int nPermille)>& progress, CContentDigest* pDigest)
{
    // The digest takes the pieces in the order they go to the file, so it matches the whole text
    // although that never exists in one place.
    const auto write = [&file, &strError, pDigest](QByteArrayView piece) {
        if (pDigest)
            pDigest->Add(piece);
        return file.Write(piece, strError);
    };
    constexpr int kTilesAStep = 256;
    constexpr qsizetype kPiece = qsizetype{1} << 19;
    CMapTextWriter writer;
    // Begin comes first, so a map whose header cannot be written fails before the file is opened.
    if (!writer.Begin(map, strError, false) || !file.Open(strError))
        return false;
    const int nTiles = map.m_nTileCount;
    for (int t = 0; t < nTiles;) {
        // Taking the minimum of what is left, not of t + 256, keeps the sum within int. 600 tiles
        // go as 0 to 256, 256 to 512 and 512 to 600.
        const int nTo = t + std::min(nTiles - t, kTilesAStep);
        if (!writer.AddTiles(map, t, nTo, strError))
            return false;
        t = nTo;
        // Tested only between steps, so a piece can exceed 512 KiB by as much as one step adds,
        // and small steps gather until they reach it.
        if (writer.Pending().size() >= kPiece) {
            if (!write(writer.Pending()))
                return false;
            // Only after the write, because Pending is a view into the buffer that the next
            // AddTiles fills again from the start.
            writer.Drop();
        }
        // The product is taken in 64 bits, as t * 1000 passes int from 2,147,484 tiles on. The
        // loop does not run for 0 tiles, so the division is sound. 256 of 600 tiles gives 426.
        if (progress)
            progress(static_cast<int>(qint64{t} * 1000 / nTiles));
    }
    // What never reached a full piece goes out here, for a small map the whole text. Commit is
    // reached only when all pieces were written.
    return write(writer.Pending()) && file.Commit(strError);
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
    // Must come before the move below, which hands the bytes to the reader.
    if (report.m_bDigest)
        report.m_digest = CContentDigest::Of(data);
    return CMapFileReader(map, std::move(data), strImageRoot, store, report).Read();
}

bool CMapUtility::ReadMap(CGameMap& map, QIODevice& device, const std::string& strImageRoot, const CImageStore& store,
                          CMapReadReport& report) const
{
    // Only the bytes from the current position on count, and they are refused before any memory is
    // spent on them. A sequential device has no size to ask, so it is checked after reading.
    if (!device.isSequential() && device.size() - device.pos() > CMapFormat::kMaxFileSize) {
        report.SetError(0, "the file is too large to be a map (" + std::to_string(device.size()) + " bytes)");
        return false;
    }
    QByteArray data = device.isSequential() ? ReadAtMostPastTheLimit(device) : ReadRest(device);
    if (data.size() > CMapFormat::kMaxFileSize) {
        report.SetError(0, "the file is too large to be a map (more than " + std::to_string(CMapFormat::kMaxFileSize) +
                               " bytes)");
        return false;
    }
    // Checked after the read, since a read that fails midway just returns fewer bytes and would
    // pass for a shorter map. Only file devices have an error code to test.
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
    // Name and path are set before any check and the old picture is dropped, so on failure the map
    // still holds the name it was given, with no picture from an earlier background.
    map.m_strBackgroundName = strName;
    map.m_strBackgroundPath = strImageRoot + "backgrounds/" + strName;
    map.m_bmpBackground = QImage();
    // The message gives the length alone, not the name itself.
    if (strName.size() > CMapFormat::kMaxFileNameLength) {
        SetError(pError,
                 "the background name is longer than any file name (" + std::to_string(strName.size()) + " bytes)");
        return false;
    }
    if (!IsPlainFileName(strName)) {
        SetError(pError, "the background name " + CMapFormat::Quoted(strName) + " is not a plain file name");
        return false;
    }
    // A path that does not exist, or is a directory, passes the test below and is left to
    // LoadPicture, whose null picture makes this return false.
    const QString file = store.ResolvePath(map.m_strBackgroundPath);
    // A name from a map file may name a FIFO, which would block the picture reader.
    if (const QFileInfo info(file); info.exists() && !info.isFile() && !info.isDir()) {
        SetError(pError, file.toStdString() + ": is not a regular file");
        return false;
    }
    map.m_bmpBackground = CImageStore::LoadPicture(file, pError);
    return !map.m_bmpBackground.isNull();
}

CGameObject CMapUtility::ParseObjectLine(const std::string& strLine, int nTile, const CImageStore& store) const
{
    return CObjectLineParser(store).Parse(strLine, nTile);
}

bool CMapUtility::WriteMap(const CGameMap& map, QIODevice& device, std::string* pError) const
{
    QByteArray text;
    std::string error;
    // The text is complete before the device is touched, so a map that cannot be formatted writes
    // nothing to it.
    const bool bOk = CMapTextWriter().Format(map, text, error) && CSafeFileWriter::WriteAll(device, text, error);
    if (!bOk)
        SetError(pError, error);
    return bOk;
}

bool CMapUtility::WriteMap(const CGameMap& map, const std::string& strPath, std::string* pError,
                           const std::function<void(int nPermille)>& progress, QByteArray* pDigest) const
{
    std::string error;
    CSafeFileWriter file(QString::fromLocal8Bit(strPath.data(), static_cast<qsizetype>(strPath.size())));
    CContentDigest digest;
    // Without pDigest no digest is computed. The caller's copy is set only after a successful
    // commit and keeps its old value on failure.
    const bool bOk = FormatAndWrite(map, file, error, progress, pDigest ? &digest : nullptr);
    if (!bOk)
        SetError(pError, error);
    else if (pDigest)
        *pDigest = digest.Result();
    return bOk;
}
