#include "CMapFileSources.h"

#include "CMapFormat.h"
#include "CMapTokenizer.h"

#include <algorithm>

static_assert(CMapFormat::kMaxFileSize <= qint64{UINT32_MAX}, "a position in a map file fits 32 bits");

void CMapFileSources::Begin(const QByteArray& text)
{
    *this = CMapFileSources();
    m_text = text;
    // Room for as many objects as a file of this size usually holds (a line of about 16 bytes each),
    // so that a large map's notes are not copied as they grow; only what is written takes memory.
    m_vecObjects.reserve(static_cast<size_t>(text.size() / 16));
}

void CMapFileSources::SetCodeKey(int nWhich, int nLine, qsizetype nPos)
{
    m_codeKeys[static_cast<size_t>(nWhich)] = {nLine, nPos, {}};
}

void CMapFileSources::SetUnendedBlock(int nTile, int nIndex)
{
    m_nUnendedTile = nTile;
    m_nUnendedFrom = nIndex;
}

void CMapFileSources::Finish()
{
    for (size_t i = 0; i < m_vecBlocks.size(); ++i)
        m_vecBlocks[i].nEnd =
            i + 1 < m_vecBlocks.size() ? m_vecBlocks[i + 1].nFirst : static_cast<std::uint32_t>(m_vecObjects.size());
    const auto byTile = [](const SBlock& a, const SBlock& b) { return a.nTile < b.nTile; };
    // Stable: the blocks of one tile add their objects in file order.
    m_bInMapOrder = std::is_sorted(m_vecBlocks.begin(), m_vecBlocks.end(), byTile);
    if (!m_bInMapOrder)
        std::stable_sort(m_vecBlocks.begin(), m_vecBlocks.end(), byTile);
    // Each tile's first block, found at once: check asks for every object it names.
    m_vecTileBlock.assign(m_vecBlocks.empty() ? 0 : static_cast<size_t>(m_vecBlocks.back().nTile) + 1, -1);
    for (size_t i = m_vecBlocks.size(); i-- > 0;)
        m_vecTileBlock[static_cast<size_t>(m_vecBlocks[i].nTile)] = static_cast<int>(i);
}

CMapFileSources::SPlace CMapFileSources::Object(int nTile, int nIndex) const
{
    if (nTile < 0 || static_cast<size_t>(nTile) >= m_vecTileBlock.size() || m_vecTileBlock[size_t(nTile)] < 0)
        return {};
    auto it = m_vecBlocks.begin() + m_vecTileBlock[static_cast<size_t>(nTile)];
    for (std::uint32_t n = nIndex >= 0 ? static_cast<std::uint32_t>(nIndex) : UINT32_MAX;
         it != m_vecBlocks.end() && it->nTile == nTile; n -= it->nEnd - it->nFirst, ++it) {
        if (n < it->nEnd - it->nFirst) {
            const SObject& o = m_vecObjects[it->nFirst + n];
            const char* const begin = m_text.constData() + o.nPos;
            const char* const end = m_text.constData() + m_text.size();
            const char* p = begin;
            while (p < end && !CMapTokenizer::IsSpace(*p))
                ++p;
            return {o.nLine, o.nPos, std::string_view(begin, static_cast<size_t>(p - begin))};
        }
    }
    return {};
}

CMapFileSources::SPlace CMapFileSources::CodeKey(int nWhich) const
{
    return nWhich >= 0 && nWhich < 3 ? m_codeKeys[static_cast<size_t>(nWhich)] : SPlace();
}
