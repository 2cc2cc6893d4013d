#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What a file on disk looked like at one moment, enough to tell later whether anyone has written
// it since: its identity (device and inode, which a file renamed over it changes), size, change
// and modification times, and a fingerprint of its bytes. The times alone cannot tell: tools that
// keep times (cp -p, rsync -t, touch -r, an unpacked archive) put the old modification time back
// on new bytes, and a second write in the same clock tick leaves every time as it was. So a file
// of the same size is compared by its bytes.
class CDiskFileState {
public:
    // The file's identity, size and times as they are now, without its bytes; a missing file (or
    // one that cannot be looked at) does not exist.
    static CDiskFileState Stat(const QString& strFile);
    // The same with the fingerprint of the file's bytes as they are now.
    static CDiskFileState Of(const QString& strFile);
    // The file as it was when its bytes (fingerprinted as nDigest) were read or written: its
    // identity and times taken before a read, or after a write.
    static CDiskFileState WithDigest(CDiskFileState stat, const QByteArray& digest);

    bool Exists() const { return m_bExists; }
    bool HasDigest() const { return !m_digest.isEmpty(); }
    const QByteArray& Digest() const { return m_digest; }
    // Whether the file at strFile still holds these bytes (or, for a state taken without them,
    // looks the same).
    bool IsCurrent(const QString& strFile) const;
    // The same file, as far as two looks without its bytes can tell.
    bool SameStat(const CDiskFileState& other) const;

    // A line of text to keep, say with a recovery copy; a text that is not one reads as a file
    // that did not exist.
    QString ToString() const;
    static CDiskFileState FromString(const QString& strText);

private:
    bool m_bExists = false;
    bool m_bRegular = false;
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;
    std::int64_t m_nSize = -1;
    // Nanoseconds since the epoch. The change time moves with every write and every change of
    // the times, and no program can set it back.
    std::int64_t m_nModified = 0;
    std::int64_t m_nChanged = 0;
    // Of a regular file's bytes; empty where they were not read.
    QByteArray m_digest;
};
