#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What a file on disk looked like at one moment, enough to tell later whether anyone has written
// it since: its identity (device and inode, which a file renamed over it changes), size and
// modification time. A file modified so shortly before it was looked at that a second write in
// the same clock tick could leave all of those as they were has its content's hash kept too.
class CDiskFileState {
public:
    // How close to the moment it is looked at a modification must be for the content to count.
    static constexpr std::int64_t kRacyNanoseconds = 2'000'000'000;

    // The file as it is now; a missing file (or one that cannot be looked at) does not exist.
    static CDiskFileState Of(const QString& strFile);

    bool Exists() const { return m_bExists; }
    // Whether the file at strFile is still this one, byte for byte as far as can be told.
    bool IsCurrent(const QString& strFile) const;
    // The same file, as far as two looks without its content can tell.
    bool SameStat(const CDiskFileState& other) const;

private:
    // Without the content.
    static CDiskFileState Stat(const QString& strFile);

    bool m_bExists = false;
    bool m_bRegular = false;
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;
    std::int64_t m_nSize = -1;
    std::int64_t m_nModified = 0; // nanoseconds since the epoch
    // Only for a racily modified regular file; empty otherwise.
    QByteArray m_hash;
};
