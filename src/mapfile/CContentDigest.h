#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

// A fingerprint of a file's bytes, enough to tell whether anyone has rewritten it, and fast enough
// to take on every read and save of a large map. Bytes may be added in pieces of any size. The
// same bytes give the same fingerprint in every process, so that it can be kept with a recovery
// copy and compared after a restart.
//
// MD4 is the fastest of Qt's hashes (on a 30 MB map about 35 ms, against 85 ms for SHA-1); that
// it is no defence against a forger does not matter here, only accidents do.
class CContentDigest {
public:
    static QByteArray Of(QByteArrayView data);

    void Add(QByteArrayView data) { m_hash.addData(data); }
    QByteArray Result() const { return m_hash.result(); }

private:
    static constexpr QCryptographicHash::Algorithm kAlgorithm = QCryptographicHash::Md4;

    QCryptographicHash m_hash{kAlgorithm};
};
