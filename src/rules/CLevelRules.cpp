/*
 * Decides which rules an object or a tile's list breaks and words the messages. CheckObject tests
 * one object by itself and hands each text to report, Duplicates compares the objects of one tile
 * and returns indices, and DuplicateText and CodeKeyText only build strings for the caller.
 * Nothing is kept between calls.
 */
#include "CLevelRules.h"

#include "catalogue/CObjectKind.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

void CLevelRules::CheckObject(const CGameObject& o, const std::function<std::string()>& name, const Report& report)
{
    const std::int64_t top = std::int64_t{o.m_nTile} * CGameMap::kTileHeight;
    const CObjectKind& kind = CObjectKind::Of(o.m_cType);
    const bool bNoPicture = o.m_nImageIndex < 0;
    // Both edges count as inside: an object whose bottom equals top + kTileHeight passes. The sums
    // are made in 64 bits, since a position near the int limit plus a height would overflow.
    const bool bOutsideBand = o.m_nY < top || std::int64_t{o.m_nY} + o.m_nHeight > top + CGameMap::kTileHeight;
    const bool bOutsideWidth = o.m_nX < 0 || std::int64_t{o.m_nX} + o.m_nWidth > CGameMap::kTileWidth;
    // A door without its key, a gate without its marker.
    const bool bNoChoice = kind.HasChoice() && !CObjectKind::IsChoice(o.m_nSubtype);
    // Most objects break no rule: their name is never made.
    if (!(bNoPicture || bOutsideBand || bOutsideWidth || bNoChoice))
        return;
    // Made once here and shared by the texts below, as one object can break several rules.
    const std::string strName = name();
    const std::string what = "object " + strName;
    if (bNoPicture)
        report(what + " has no picture in the picture set" +
               (o.m_strImagePath.empty() ? "" : " (" + o.m_strImagePath.str() + ")"));
    if (bOutsideBand)
        report(what + " lies outside the band of tile " + std::to_string(o.m_nTile));
    if (bOutsideWidth)
        report(what + " lies outside the map's width");
    if (bNoChoice)
        report(std::string(kind.strNoun) + " " + strName + " has no " +
               (kind.eSubtype == CObjectKind::ESubtype::Key ? "key" : "marker") + " (" +
               std::to_string(CObjectKind::kFirstChoice) + " to " + std::to_string(CObjectKind::kLastChoice) + ")");
}

std::vector<int> CLevelRules::Duplicates(const CTileList& list)
{
    std::vector<int> earlier(list.size(), -1);
    // A few objects are compared pair by pair; more are looked up by place and picture.
    constexpr size_t kPairwise = 16;
    if (list.size() <= kPairwise) {
        for (size_t i = 0; i < list.size(); ++i) {
            // Stops at the first match, so earlier holds the lowest index: three identical objects
            // give -1, 0, 0.
            for (size_t j = 0; j < i && earlier[i] < 0; ++j) {
                if (list[j].m_nX == list[i].m_nX && list[j].m_nY == list[i].m_nY &&
                    list[j].m_strImagePath == list[i].m_strImagePath)
                    earlier[i] = static_cast<int>(j);
            }
        }
        return earlier;
    }
    struct SKey {
        int x;
        int y;
        const std::string* pPath; // interned: one path, one pointer
        bool operator==(const SKey&) const = default;
    };
    struct SHash {
        size_t operator()(const SKey& k) const
        {
            // Going through unsigned keeps a negative y from sign-extending over the half that
            // holds x: x 1 and y -1 give 0x00000001FFFFFFFF.
            const unsigned long long place =
                static_cast<unsigned long long>(static_cast<unsigned>(k.x)) << 32 | static_cast<unsigned>(k.y);
            return std::hash<const void*>()(k.pPath) ^ (std::hash<unsigned long long>()(place) * 31);
        }
    };
    std::unordered_map<SKey, int, SHash> first;
    first.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // try_emplace leaves an existing entry alone, so the first object's index stays and later
        // copies all point to it, as in the pairwise branch.
        const auto [it, bNew] =
            first.try_emplace({list[i].m_nX, list[i].m_nY, &list[i].m_strImagePath.str()}, static_cast<int>(i));
        if (!bNew)
            earlier[i] = it->second;
    }
    return earlier;
}

std::string CLevelRules::DuplicateText(std::string_view strName, int nEarlier)
{
    // nEarlier counts from 0, the text from 1: index 0 reads as object 1.
    return "object " + std::string(strName) + " lies exactly on object " + std::to_string(nEarlier + 1) +
           " of its tile, with the same picture (pasted twice?)";
}

std::string CLevelRules::CodeKeyText(int nWhich, int nTile)
{
    static const char* const names[] = {"code key A tile", "code key B tile", "code key C tile"};
    return std::string(names[nWhich]) + " " + std::to_string(nTile) + " is not a tile of the map";
}
