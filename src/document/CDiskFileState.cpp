#include "CDiskFileState.h"

#include <QCryptographicHash>
#include <QFile>

#include <chrono>
#include <sys/stat.h>

namespace {

QByteArray ContentHash(const QString& strFile)
{
    QFile file(strFile);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return "unreadable";
    return hash.result();
}

} // namespace

CDiskFileState CDiskFileState::Stat(const QString& strFile)
{
    CDiskFileState state;
    struct stat st {};
    if (strFile.isEmpty() || ::stat(QFile::encodeName(strFile).constData(), &st) != 0)
        return state;
    state.m_bExists = true;
    state.m_bRegular = S_ISREG(st.st_mode);
    state.m_nDevice = st.st_dev;
    state.m_nInode = st.st_ino;
    state.m_nSize = st.st_size;
    state.m_nModified = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    return state;
}

CDiskFileState CDiskFileState::Of(const QString& strFile)
{
    CDiskFileState state = Stat(strFile);
    const std::int64_t nNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    // Only a regular file is read: a FIFO put in the file's place would block.
    if (state.m_bRegular && state.m_nModified > nNow - kRacyNanoseconds)
        state.m_hash = ContentHash(strFile);
    return state;
}

bool CDiskFileState::SameStat(const CDiskFileState& other) const
{
    return m_bExists == other.m_bExists && m_bRegular == other.m_bRegular && m_nDevice == other.m_nDevice &&
           m_nInode == other.m_nInode && m_nSize == other.m_nSize && m_nModified == other.m_nModified;
}

bool CDiskFileState::IsCurrent(const QString& strFile) const
{
    if (!SameStat(Stat(strFile)))
        return false;
    // Looked at within a clock tick of its last write: only the bytes can tell.
    return m_hash.isEmpty() || m_hash == ContentHash(strFile);
}
