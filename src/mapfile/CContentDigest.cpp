#include "CContentDigest.h"

#include <QtEndian>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// The standard library's hash of bytes: a fixed function of them, unlike Qt's, which is seeded
// afresh in every process.
std::uint64_t HashBytes(const char* p, qsizetype n)
{
    return std::hash<std::string_view>{}(std::string_view(p, static_cast<size_t>(n)));
}

} // namespace

QByteArray CContentDigest::Of(QByteArrayView data)
{
    CContentDigest digest;
    digest.Add(data);
    return digest.Result();
}

void CContentDigest::Fold(const char* p, qsizetype n)
{
    // Each block's hash joins the state so far: the order of the blocks counts as much as they do.
    const std::uint64_t pair[2] = {m_nState, HashBytes(p, n)};
    m_nState = HashBytes(reinterpret_cast<const char*>(pair), sizeof pair);
}

void CContentDigest::Add(QByteArrayView data)
{
    const char* p = data.data();
    qsizetype n = data.size();
    m_nTotal += static_cast<std::uint64_t>(n);
    if (!m_pending.empty()) {
        const qsizetype nTake = std::min(n, kBlock - static_cast<qsizetype>(m_pending.size()));
        m_pending.insert(m_pending.end(), p, p + nTake);
        p += nTake;
        n -= nTake;
        if (static_cast<qsizetype>(m_pending.size()) < kBlock)
            return;
        Fold(m_pending.data(), kBlock);
        m_pending.clear();
    }
    // Whole blocks straight from the input; only a tail is kept.
    for (; n >= kBlock; p += kBlock, n -= kBlock)
        Fold(p, kBlock);
    m_pending.assign(p, p + n);
}

QByteArray CContentDigest::Result()
{
    if (!m_pending.empty())
        Fold(m_pending.data(), static_cast<qsizetype>(m_pending.size()));
    m_pending.clear();
    // The length too, so that the last block's hash cannot stand for a longer one's.
    const std::uint64_t pair[2] = {m_nState, m_nTotal};
    const std::uint64_t nResult = HashBytes(reinterpret_cast<const char*>(pair), sizeof pair);
    QByteArray result(sizeof nResult, Qt::Uninitialized);
    qToLittleEndian(nResult, result.data());
    return result;
}
