#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

// A fingerprint of a file's bytes, enough to tell whether anyone has rewritten it, and cheap
// enough to take on every read and save of a large map (a 16 MB map in about 3 ms, where Qt's
// fastest hash, MD4, takes 15). Bytes may be added in pieces of any size: the result is the same
// however they were split, so that a save written in pieces and the file read back agree. The
// same bytes give the same fingerprint in every process of the editor, so that it can be kept
// with a recovery copy and compared after a restart. It guards against accidents, not forgers.
class CContentDigest {
public:
    static QByteArray Of(QByteArrayView data);

    void Add(QByteArrayView data);
    // The fingerprint of everything added; the digest is then spent.
    QByteArray Result();

private:
    // Bytes are hashed in whole blocks, so that the splitting of the input does not count.
    static constexpr qsizetype kBlock = qsizetype{1} << 16;

    void Fold(const char* p, qsizetype n);

    std::uint64_t m_nState = 0;
    std::uint64_t m_nTotal = 0;
    // The start of a block that is not whole yet.
    std::vector<char> m_pending;
};
