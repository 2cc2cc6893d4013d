#include "CSafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string ErrnoText(int nErrno)
{
    return std::generic_category().message(nErrno);
}

// Makes the rename itself durable: without it a power cut can leave the folder naming neither
// the old file nor the new one.
bool SyncFolder(const QString& strFolder, std::string& strError)
{
    const int fd = ::open(QFile::encodeName(strFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        strError = "the folder cannot be synced: " + ErrnoText(errno);
        return false;
    }
    // Some file systems cannot sync a folder at all (EINVAL); there is nothing more to do there.
    const bool bOk = ::fsync(fd) == 0 || errno == EINVAL;
    const int nErrno = errno;
    ::close(fd);
    if (!bOk)
        strError = "the folder cannot be synced: " + ErrnoText(nErrno);
    return bOk;
}

} // namespace

bool CSafeFileWriter::WriteAll(QIODevice& device, const QByteArray& data, std::string& strError,
                               const std::function<void(qint64 nWritten)>& written)
{
    // Pieces small enough that a large map's save can show its progress; large enough that their
    // number does not matter.
    constexpr qint64 kPiece = qint64{4} << 20;
    const char* p = data.constData();
    qint64 nLeft = data.size();
    while (nLeft > 0) {
        // A short write is not an error yet; the next write says why the rest did not fit.
        const qint64 n = device.write(p, std::min(nLeft, kPiece));
        if (n <= 0) {
            strError = device.errorString().toStdString();
            if (strError.empty() || strError == "Unknown error")
                strError = "the device took no more data";
            return false;
        }
        p += n;
        nLeft -= n;
        if (written)
            written(data.size() - nLeft);
    }
    return true;
}

bool CSafeFileWriter::Replace(const QString& strPath, const QByteArray& data, std::string& strError,
                              const std::function<void(qint64 nWritten)>& written)
{
    const QFileInfo info(strPath);
    if (info.isDir()) {
        strError = "it is a folder";
        return false;
    }
    if (!info.dir().exists()) {
        strError = "the folder " + info.dir().path().toStdString() + " does not exist";
        return false;
    }
    // QSaveFile writes beside the target and renames over it only on commit. Unbuffered, so
    // that every write reaches the system at once and its error is seen here: a buffered write
    // fails only later, at a flush whose error commit() does not look at.
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        strError = file.errorString().toStdString();
        return false;
    }
    if (!WriteAll(file, data, strError, written)) {
        file.cancelWriting();
        return false;
    }
    // commit() syncs too but ignores the result; a sync that fails means the data may not be on
    // the disk, so the old file must stay.
    if (::fsync(file.handle()) != 0) {
        strError = ErrnoText(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        strError = file.errorString().toStdString();
        return false;
    }
    return SyncFolder(info.absolutePath(), strError);
}
