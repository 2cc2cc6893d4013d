#include "CRegularFileReader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

std::string ErrnoText(int nErrno)
{
    return std::generic_category().message(nErrno);
}

std::string TooLarge(qint64 nSize)
{
    return "the file is too large to be a map (" + std::to_string(nSize) + " bytes)";
}

// One read, made again when a signal interrupts it; -1 with the reason when it fails.
ssize_t ReadOnce(int fd, char* p, size_t n, std::string& strError)
{
    while (true) {
        const ssize_t nRead = ::read(fd, p, n);
        if (nRead >= 0 || errno != EINTR) {
            if (nRead < 0)
                strError = "cannot be read: " + ErrnoText(errno);
            return nRead;
        }
    }
}

// Closes the descriptor on every way out.
struct SFd {
    int n;
    ~SFd()
    {
        if (n >= 0)
            ::close(n);
    }
};

} // namespace

std::string CRegularFileReader::KindOfNonRegular(unsigned int nMode)
{
    switch (nMode & S_IFMT) {
    case S_IFREG: return {};
    case S_IFDIR: return "a folder";
    case S_IFIFO: return "a FIFO (named pipe)";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "not a regular file";
    }
}

int CRegularFileReader::Open(const QString& strPath, qint64 nLimit, qint64& nSize, std::string& strError)
{
    const QByteArray path = QFile::encodeName(strPath);
    // Looked at before it is opened: opening a FIFO for reading blocks until a writer comes, and a
    // socket cannot be opened at all.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        strError = "cannot be opened: " + ErrnoText(errno);
        return -1;
    }
    if (std::string kind = KindOfNonRegular(st.st_mode); !kind.empty()) {
        strError = "it is " + kind + ", not a map file";
        return -1;
    }
    // O_NONBLOCK keeps the open from blocking should the name be swapped for a FIFO meanwhile; the
    // descriptor itself is then checked again.
    SFd fd{::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (fd.n < 0) {
        strError = "cannot be opened: " + ErrnoText(errno);
        return -1;
    }
    if (::fstat(fd.n, &st) != 0) {
        strError = "cannot be read: " + ErrnoText(errno);
        return -1;
    }
    if (std::string kind = KindOfNonRegular(st.st_mode); !kind.empty()) {
        strError = "it is " + kind + ", not a map file";
        return -1;
    }
    if (st.st_size > nLimit) {
        strError = TooLarge(st.st_size);
        return -1;
    }
    nSize = st.st_size;
    return std::exchange(fd.n, -1);
}

bool CRegularFileReader::Read(const QString& strPath, qint64 nLimit, QByteArray& data, std::string& strError)
{
    qint64 nSize = 0;
    SFd fd{Open(strPath, nLimit, nSize, strError)};
    if (fd.n < 0)
        return false;
    // One byte more than the limit tells a file that grew while it was read.
    QByteArray buffer(static_cast<qsizetype>(nSize) + 1, Qt::Uninitialized);
    qint64 nRead = 0;
    while (true) {
        if (nRead == buffer.size()) {
            if (nRead > nLimit) {
                strError = TooLarge(nRead) + " (it grew while it was read)";
                return false;
            }
            buffer.resize(static_cast<qsizetype>(std::min(nLimit + 1, std::max<qint64>(nRead * 2, 4096))));
        }
        const ssize_t n = ReadOnce(fd.n, buffer.data() + nRead, static_cast<size_t>(buffer.size() - nRead), strError);
        if (n == 0)
            break;
        if (n < 0)
            return false;
        nRead += n;
    }
    buffer.truncate(static_cast<qsizetype>(nRead));
    data = std::move(buffer);
    return true;
}

bool CRegularFileReader::ReadPieces(const QString& strPath, qint64 nLimit,
                                    const std::function<void(QByteArrayView)>& sink, std::string& strError)
{
    qint64 nSize = 0;
    SFd fd{Open(strPath, nLimit, nSize, strError)};
    if (fd.n < 0)
        return false;
    constexpr size_t kPiece = size_t{1} << 20;
    const std::unique_ptr<char[]> buffer(new char[kPiece]);
    qint64 nRead = 0;
    while (true) {
        const ssize_t n = ReadOnce(fd.n, buffer.get(), kPiece, strError);
        if (n <= 0)
            return n == 0;
        nRead += n;
        if (nRead > nLimit) {
            strError = TooLarge(nRead) + " (it grew while it was read)";
            return false;
        }
        sink(QByteArrayView(buffer.get(), n));
    }
}
