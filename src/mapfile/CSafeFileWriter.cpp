#include "CSafeFileWriter.h"

#include "CRegularFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

CSafeFileWriter::CSafeFileWriter(const QString& strPath) : m_strPath(strPath), m_file(strPath) {}

bool CSafeFileWriter::Open(std::string& strError)
{
    const QFileInfo info(m_strPath);
    if (info.isDir()) {
        strError = "it is a folder";
        return false;
    }
    // Renaming over a device, a FIFO or a socket would put a file in its place (as root, over
    // /dev/null), and what was meant to receive the map would never see it.
    if (struct stat st{}; ::stat(QFile::encodeName(m_strPath).constData(), &st) == 0) {
        if (std::string kind = CRegularFileReader::KindOfNonRegular(st.st_mode); !kind.empty()) {
            strError = "it is " + kind + ", not a file a map can be saved over";
            return false;
        }
    }
    if (!info.dir().exists()) {
        strError = "the folder " + info.dir().path().toStdString() + " does not exist";
        return false;
    }
    // QSaveFile writes beside the target and renames over it only on commit. Unbuffered, so
    // that every write reaches the system at once and its error is seen here: a buffered write
    // fails only later, at a flush whose error commit() does not look at.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        strError = m_file.errorString().toStdString();
        return false;
    }
    return true;
}

bool CSafeFileWriter::Write(QByteArrayView data, std::string& strError)
{
    if (WriteAll(m_file, data, strError))
        return true;
    m_file.cancelWriting(); // a Commit after this fails
    return false;
}

bool CSafeFileWriter::Commit(std::string& strError)
{
    // commit() syncs too but ignores the result; a sync that fails means the data may not be on
    // the disk, so the old file must stay.
    if (::fsync(m_file.handle()) != 0) {
        strError = ErrnoText(errno);
        m_file.cancelWriting();
        return false;
    }
    if (!m_file.commit()) {
        strError = m_file.errorString().toStdString();
        return false;
    }
    return SyncFolder(QFileInfo(m_strPath).absolutePath(), strError);
}

bool CSafeFileWriter::Replace(const QString& strPath, const QByteArray& data, std::string& strError)
{
    CSafeFileWriter file(strPath);
    return file.Open(strError) && file.Write(data, strError) && file.Commit(strError);
}

bool CSafeFileWriter::WriteAll(QIODevice& device, QByteArrayView data, std::string& strError)
{
    const char* p = data.data();
    qint64 nLeft = data.size();
    while (nLeft > 0) {
        // A short write is not an error yet; the next write says why the rest did not fit.
        const qint64 n = device.write(p, nLeft);
        if (n <= 0) {
            strError = device.errorString().toStdString();
            if (strError.empty() || strError == "Unknown error")
                strError = "the device took no more data";
            return false;
        }
        p += n;
        nLeft -= n;
    }
    return true;
}
