/*
 * Takes snapshots of a file and later tells whether the file still matches one. Stat fills in
 * identity, size and times; Of adds a digest by reading the file, and WithDigest attaches one the
 * caller already has. IsCurrent starts with the cheap look and reads the bytes only when
 * existence, file type and size all agree. ToString and FromString share one layout of seven
 * fields separated by spaces, so a change to one needs the same change in the other.
 */
#include "CDiskFileState.h"

#include "mapfile/CContentDigest.h"
#include "mapfile/CMapFormat.h"
#include "mapfile/CRegularFileReader.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <sys/stat.h>

namespace {

std::int64_t Nanoseconds(const timespec& t)
{
    // Widened to 64 bits before multiplying; 2 seconds and 5 nanoseconds give 2000000005.
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// The fingerprint of the file's bytes now; empty when they cannot be read (a FIFO put in its
// place is refused, not waited on).
QByteArray DigestOf(const QString& strFile)
{
    CContentDigest digest;
    std::string error;
    return CRegularFileReader::ReadPieces(
               strFile, CMapFormat::kMaxFileSize, [&digest](QByteArrayView piece) { digest.Add(piece); }, error)
               ? digest.Result()
               : QByteArray();
}

} // namespace

CDiskFileState CDiskFileState::Stat(const QString& strFile)
{
    CDiskFileState state;
    struct stat st {};
    // stat follows symbolic links, so the state describes the target. An empty name or a failed
    // call returns the default state, with size -1.
    if (strFile.isEmpty() || ::stat(QFile::encodeName(strFile).constData(), &st) != 0)
        return state;
    state.m_bExists = true;
    state.m_bRegular = S_ISREG(st.st_mode);
    state.m_nDevice = st.st_dev;
    state.m_nInode = st.st_ino;
    state.m_nSize = st.st_size;
    state.m_nModified = Nanoseconds(st.st_mtim);
    state.m_nChanged = Nanoseconds(st.st_ctim);
    return state;
}

CDiskFileState CDiskFileState::Of(const QString& strFile)
{
    CDiskFileState state = Stat(strFile);
    // Only a regular file is read; a directory or a device keeps an empty digest, and IsCurrent
    // then falls back on SameStat.
    if (state.m_bRegular)
        state.m_digest = DigestOf(strFile);
    return state;
}

CDiskFileState CDiskFileState::WithDigest(CDiskFileState stat, const QByteArray& digest)
{
    if (stat.m_bRegular)
        stat.m_digest = digest;
    return stat;
}

bool CDiskFileState::SameStat(const CDiskFileState& other) const
{
    return m_bExists == other.m_bExists && m_bRegular == other.m_bRegular && m_nDevice == other.m_nDevice &&
           m_nInode == other.m_nInode && m_nSize == other.m_nSize && m_nModified == other.m_nModified &&
           m_nChanged == other.m_nChanged;
}

bool CDiskFileState::IsCurrent(const QString& strFile) const
{
    const CDiskFileState now = Stat(strFile);
    // Device, inode and times are left out of this test: when a digest is held, a file replaced by
    // another with the same bytes still counts as current.
    if (now.m_bExists != m_bExists || now.m_bRegular != m_bRegular || now.m_nSize != m_nSize)
        return false;
    if (!m_bExists)
        return true;
    if (m_digest.isEmpty())
        return SameStat(now);
    // Same size, whatever the times say: only the bytes can tell. Bytes that cannot be read now
    // are not known to be the same.
    return DigestOf(strFile) == m_digest;
}

QString CDiskFileState::ToString() const
{
    // A single word fails FromString's count of seven parts, so it reads back as the default
    // state, which is a missing file again.
    if (!m_bExists)
        return "none";
    // The "-" keeps an empty digest visible as a seventh field; FromString leaves the digest empty
    // when it meets it.
    return QStringList{m_bRegular ? "file" : "other",
                       QString::number(m_nDevice),
                       QString::number(m_nInode),
                       QString::number(m_nSize),
                       QString::number(m_nModified),
                       QString::number(m_nChanged),
                       m_digest.isEmpty() ? QString("-") : QString::fromLatin1(m_digest.toHex())}
        .join(' ');
}

CDiskFileState CDiskFileState::FromString(const QString& strText)
{
    const QStringList parts = strText.split(' ');
    CDiskFileState state;
    if (parts.size() != 7 || (parts[0] != "file" && parts[0] != "other"))
        return state;
    bool bOk[5] = {};
    state.m_bRegular = parts[0] == "file";
    state.m_nDevice = parts[1].toULongLong(&bOk[0]);
    state.m_nInode = parts[2].toULongLong(&bOk[1]);
    state.m_nSize = parts[3].toLongLong(&bOk[2]);
    state.m_nModified = parts[4].toLongLong(&bOk[3]);
    state.m_nChanged = parts[5].toLongLong(&bOk[4]);
    if (parts[6] != "-")
        state.m_digest = QByteArray::fromHex(parts[6].toLatin1());
    // One number that does not parse, such as an inode of "12x", rejects the whole line rather
    // than leaving a state that is half filled.
    state.m_bExists = std::all_of(std::begin(bOk), std::end(bOk), [](bool b) { return b; });
    return state.m_bExists ? state : CDiskFileState();
}
