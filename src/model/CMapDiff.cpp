#include "CMapDiff.h"

#include "CGameMap.h"
#include "CMapUtility.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace {

using SObject = CMapDiff::SObject;
using SObjectChange = CMapDiff::SObjectChange;
using EObject = CMapDiff::EObject;

// Two objects of the same tile the same in the file: the same top, so the whole-map y serves. In
// line: the pass over two equal maps is this, a million times.
inline bool SameInFile(const CGameObject& a, const CGameObject& b)
{
    return a.m_cType == b.m_cType && a.m_nSubtype == b.m_nSubtype && a.m_nX == b.m_nX && a.m_nY == b.m_nY &&
           a.m_nFlag == b.m_nFlag;
}

std::uint64_t Hash(const SObject& o)
{
    std::uint64_t h = static_cast<unsigned char>(o.cType);
    for (const int n : {o.nSubtype, o.nX, o.nY, o.nFlag})
        h = (h ^ static_cast<std::uint32_t>(n)) * 0x9E3779B97F4A7C15u;
    return h ^ h >> 29;
}

// Pairs the objects of one tile of the two maps (CMapDiff says in which order). Its arrays are kept
// from tile to tile, so that a whole map's comparison allocates only as its largest tile needs.
class CTileMatcher {
public:
    void Match(std::span<const CGameObject> before, std::span<const CGameObject> after,
               std::vector<SObjectChange>& out);

private:
    enum class EPair : unsigned char { None, Same, Moved, Changed };
    // Beyond this many candidate pairs in one picture's group, moves pair in file order: nearest
    // first would weigh every pair, and a paste of thousands has no one nearest anyway.
    static constexpr std::size_t kMaxNearestPairs = 4096;

    void Pair(int nA, int nB, EPair ePair)
    {
        m_vecPairOfA[static_cast<size_t>(nA)] = nB;
        m_vecPairOfB[static_cast<size_t>(nB)] = nA;
        m_vecKindOfB[static_cast<size_t>(nB)] = ePair;
    }
    void PairIdentical();
    void PairMoves();
    void PairNearest(std::span<const int> a, std::span<const int> b);
    void PairChanges();
    // The unpaired objects of both sides, in file order.
    void Unpaired();
    // Hands group each key's unpaired objects of both sides, each side's in file order: sorted by
    // numbers, never by text.
    template <typename Key, typename Group> void ByKey(Key key, Group group);
    void Emit(std::vector<SObjectChange>& out) const;

    const SObject& A(int i) const { return m_vecA[static_cast<size_t>(i)]; }
    const SObject& B(int i) const { return m_vecB[static_cast<size_t>(i)]; }

    std::vector<SObject> m_vecA, m_vecB;
    std::vector<int> m_vecPairOfA, m_vecPairOfB;
    std::vector<EPair> m_vecKindOfB;
    // The identical pass's hash table: per slot, an object of A that holds its value and the first
    // such object still unpaired, the rest linked through m_vecNext in file order.
    std::vector<int> m_vecSlotKey, m_vecSlotHead, m_vecNext;
    std::vector<int> m_vecLeftA, m_vecLeftB;
    struct SCandidate {
        std::int64_t nDistance;
        int nB;
        int nA;
    };
    std::vector<SCandidate> m_vecCandidates;
};

void CTileMatcher::Match(std::span<const CGameObject> before, std::span<const CGameObject> after,
                         std::vector<SObjectChange>& out)
{
    m_vecA.clear();
    m_vecB.clear();
    for (const CGameObject& o : before)
        m_vecA.push_back(CMapDiff::FileObject(o));
    for (const CGameObject& o : after)
        m_vecB.push_back(CMapDiff::FileObject(o));
    m_vecPairOfA.assign(m_vecA.size(), -1);
    m_vecPairOfB.assign(m_vecB.size(), -1);
    m_vecKindOfB.assign(m_vecB.size(), EPair::None);
    PairIdentical();
    PairMoves();
    PairChanges();
    Emit(out);
}

void CTileMatcher::PairIdentical()
{
    const size_t nSlots = std::bit_ceil(std::max<size_t>(8, 2 * m_vecA.size()));
    const size_t nMask = nSlots - 1;
    m_vecSlotKey.assign(nSlots, -1);
    m_vecSlotHead.resize(nSlots);
    m_vecNext.resize(m_vecA.size());
    const auto slot = [this, nMask](const SObject& o) {
        size_t s = Hash(o) & nMask;
        while (m_vecSlotKey[s] >= 0 && !(A(m_vecSlotKey[s]) == o))
            s = (s + 1) & nMask;
        return s;
    };
    // From the last, so that each value's list starts with its first object.
    for (int i = static_cast<int>(m_vecA.size()) - 1; i >= 0; --i) {
        const size_t s = slot(A(i));
        m_vecNext[static_cast<size_t>(i)] = m_vecSlotKey[s] >= 0 ? m_vecSlotHead[s] : -1;
        m_vecSlotKey[s] = i;
        m_vecSlotHead[s] = i;
    }
    for (int j = 0; j < static_cast<int>(m_vecB.size()); ++j) {
        const size_t s = slot(B(j));
        if (const int i = m_vecSlotKey[s] >= 0 ? m_vecSlotHead[s] : -1; i >= 0) {
            m_vecSlotHead[s] = m_vecNext[static_cast<size_t>(i)];
            Pair(i, j, EPair::Same);
        }
    }
}

void CTileMatcher::Unpaired()
{
    m_vecLeftA.clear();
    m_vecLeftB.clear();
    for (int i = 0; i < static_cast<int>(m_vecA.size()); ++i) {
        if (m_vecPairOfA[static_cast<size_t>(i)] < 0)
            m_vecLeftA.push_back(i);
    }
    for (int j = 0; j < static_cast<int>(m_vecB.size()); ++j) {
        if (m_vecPairOfB[static_cast<size_t>(j)] < 0)
            m_vecLeftB.push_back(j);
    }
}

template <typename Key, typename Group> void CTileMatcher::ByKey(Key key, Group group)
{
    Unpaired();
    if (m_vecLeftA.empty() || m_vecLeftB.empty())
        return;
    std::ranges::sort(m_vecLeftA, {}, [&](int i) { return std::tuple(key(A(i)), i); });
    std::ranges::sort(m_vecLeftB, {}, [&](int j) { return std::tuple(key(B(j)), j); });
    const std::span<const int> a(m_vecLeftA), b(m_vecLeftB);
    for (size_t ia = 0, ib = 0; ia < a.size() && ib < b.size();) {
        const auto kA = key(A(a[ia]));
        const auto kB = key(B(b[ib]));
        if (kA < kB) {
            ++ia;
        } else if (kB < kA) {
            ++ib;
        } else {
            size_t ea = ia, eb = ib;
            while (ea < a.size() && key(A(a[ea])) == kA)
                ++ea;
            while (eb < b.size() && key(B(b[eb])) == kA)
                ++eb;
            group(a.subspan(ia, ea - ia), b.subspan(ib, eb - ib));
            ia = ea;
            ib = eb;
        }
    }
}

void CTileMatcher::PairMoves()
{
    // The same picture (type letter and subtype) and flag.
    ByKey([](const SObject& o) { return std::tuple(static_cast<unsigned char>(o.cType), o.nSubtype, o.nFlag); },
          [this](std::span<const int> a, std::span<const int> b) { PairNearest(a, b); });
}

void CTileMatcher::PairNearest(std::span<const int> a, std::span<const int> b)
{
    if (a.size() * b.size() > kMaxNearestPairs) {
        for (size_t k = 0; k < std::min(a.size(), b.size()); ++k)
            Pair(a[k], b[k], EPair::Moved);
        return;
    }
    // Every pair by distance (across plus down, which no position can overflow), then by the new
    // map's order and the old's; each taken while both its objects are free.
    m_vecCandidates.clear();
    for (const int j : b) {
        for (const int i : a) {
            const std::int64_t nDistance =
                std::abs(std::int64_t{A(i).nX} - B(j).nX) + std::abs(std::int64_t{A(i).nY} - B(j).nY);
            m_vecCandidates.push_back({nDistance, j, i});
        }
    }
    std::ranges::sort(m_vecCandidates, {}, [](const SCandidate& c) { return std::tuple(c.nDistance, c.nB, c.nA); });
    for (const SCandidate& c : m_vecCandidates) {
        if (m_vecPairOfA[static_cast<size_t>(c.nA)] < 0 && m_vecPairOfB[static_cast<size_t>(c.nB)] < 0)
            Pair(c.nA, c.nB, EPair::Moved);
    }
}

void CTileMatcher::PairChanges()
{
    // The same type letter at the same place.
    ByKey([](const SObject& o) { return std::tuple(static_cast<unsigned char>(o.cType), o.nX, o.nY); },
          [this](std::span<const int> a, std::span<const int> b) {
              for (size_t k = 0; k < std::min(a.size(), b.size()); ++k)
                  Pair(a[k], b[k], EPair::Changed);
          });
}

void CTileMatcher::Emit(std::vector<SObjectChange>& out) const
{
    for (const auto& [ePair, eChange] :
         {std::pair(EPair::Moved, EObject::Moved), std::pair(EPair::Changed, EObject::Changed)}) {
        for (size_t j = 0; j < m_vecB.size(); ++j) {
            if (m_vecKindOfB[j] == ePair)
                out.push_back({eChange, A(m_vecPairOfB[j]), m_vecB[j]});
        }
    }
    for (size_t j = 0; j < m_vecB.size(); ++j) {
        if (m_vecPairOfB[j] < 0)
            out.push_back({EObject::Added, {}, m_vecB[j]});
    }
    for (size_t i = 0; i < m_vecA.size(); ++i) {
        if (m_vecPairOfA[i] < 0)
            out.push_back({EObject::Removed, m_vecA[i], {}});
    }
}

} // namespace

CMapDiff::CMapDiff(const CGameMap& before, const CGameMap& after)
{
    CompareFields(before, after);
    CompareMissionLines(before.m_vecMissionInfo, after.m_vecMissionInfo);
    CTileMatcher matcher;
    const size_t nShared = std::min(before.m_vecTiles.size(), after.m_vecTiles.size());
    for (size_t t = 0; t < nShared; ++t) {
        const CTileList& a = before.m_vecTiles[t];
        const CTileList& b = after.m_vecTiles[t];
        // Most tiles of two versions of a level are the same, object for object: that is all
        // most of them cost.
        const size_t nCommon = std::min(a.size(), b.size());
        size_t p = 0;
        while (p < nCommon && SameInFile(a[p], b[p]))
            ++p;
        if (p == a.size() && p == b.size())
            continue;
        const size_t nFirst = m_vecChanges.size();
        matcher.Match(std::span(a).subspan(p), std::span(b).subspan(p), m_vecChanges);
        if (m_vecChanges.size() > nFirst)
            m_vecTiles.push_back({static_cast<int>(t), ETile::Changed, nFirst, m_vecChanges.size() - nFirst});
    }
    // Tiles of one map alone: their objects came or went with them.
    for (size_t t = nShared; t < before.m_vecTiles.size(); ++t) {
        const size_t nFirst = m_vecChanges.size();
        for (const CGameObject& o : before.m_vecTiles[t])
            m_vecChanges.push_back({EObject::Removed, FileObject(o), {}});
        if (m_vecChanges.size() > nFirst)
            m_vecTiles.push_back({static_cast<int>(t), ETile::Removed, nFirst, m_vecChanges.size() - nFirst});
    }
    for (size_t t = nShared; t < after.m_vecTiles.size(); ++t) {
        const size_t nFirst = m_vecChanges.size();
        for (const CGameObject& o : after.m_vecTiles[t])
            m_vecChanges.push_back({EObject::Added, {}, FileObject(o)});
        if (m_vecChanges.size() > nFirst)
            m_vecTiles.push_back({static_cast<int>(t), ETile::Added, nFirst, m_vecChanges.size() - nFirst});
    }
}

CMapDiff::SObject CMapDiff::FileObject(const CGameObject& o)
{
    return {o.m_cType, o.m_nSubtype, o.m_nX, CMapUtility().GetTileY(o), o.m_nFlag};
}

void CMapDiff::CompareFields(const CGameMap& before, const CGameMap& after)
{
    const auto compare = [this](EField eField, std::string strBefore, std::string strAfter) {
        if (strBefore != strAfter)
            m_vecFields.push_back({eField, std::move(strBefore), std::move(strAfter)});
    };
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    compare(EField::Background, before.m_strBackgroundName, after.m_strBackgroundName);
    compare(EField::TileCount, std::to_string(before.m_nTileCount), std::to_string(after.m_nTileCount));
    compare(EField::CodeKeyTileA, std::to_string(before.m_nCodeKeyTileA), std::to_string(after.m_nCodeKeyTileA));
    compare(EField::CodeKeyTileB, std::to_string(before.m_nCodeKeyTileB), std::to_string(after.m_nCodeKeyTileB));
    compare(EField::CodeKeyTileC, std::to_string(before.m_nCodeKeyTileC), std::to_string(after.m_nCodeKeyTileC));
    compare(EField::MapFlag, flag(before.m_bMapFlag), flag(after.m_bMapFlag));
}

void CMapDiff::CompareMissionLines(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    // Simply: past the lines both start and end with, the rest pair up line by line as changed,
    // and what one side has more of was added or removed. One line inserted or taken out reads as
    // just that.
    const size_t nShorter = std::min(before.size(), after.size());
    size_t p = 0;
    while (p < nShorter && before[p] == after[p])
        ++p;
    size_t s = 0;
    while (s < nShorter - p && before[before.size() - 1 - s] == after[after.size() - 1 - s])
        ++s;
    const size_t nBefore = before.size() - p - s;
    const size_t nAfter = after.size() - p - s;
    const auto line = [](size_t i) { return static_cast<int>(i + 1); };
    for (size_t i = p; i < p + std::min(nBefore, nAfter); ++i)
        m_vecLines.push_back({ELine::Changed, line(i), before[i], after[i]});
    for (size_t i = p + nAfter; i < p + nBefore; ++i)
        m_vecLines.push_back({ELine::Removed, line(i), before[i], {}});
    for (size_t i = p + nBefore; i < p + nAfter; ++i)
        m_vecLines.push_back({ELine::Added, line(i), {}, after[i]});
}
