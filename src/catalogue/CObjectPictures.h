#pragma once

#include "CObjectKind.h"
#include "model/CGameObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class CImageStore;

// The one way an object gets its picture from a store of loaded pictures: the picture's path (the
// one its kind names for its type letter, subtype and flag, or one it kept), its index in the store
// and its size. A picture not in the store keeps its path, index -1 and the placeholder's size, and
// is drawn and hit-tested as a placeholder. Each picture is looked up once for this object's life:
// a map of a million objects holds a few hundred different pictures at most.
class CObjectPictures {
public:
    struct SPicture {
        CImagePath path;
        int nIndex;
        int nWidth;
        int nHeight;
    };

    explicit CObjectPictures(const CImageStore& store) : m_store(store) {}

    // The picture the object's type letter, subtype and flag name (CObjectKind).
    void Give(CGameObject& o)
    {
        const CObjectKind& kind = CObjectKind::Of(o.m_cType);
        const std::uint64_t key = std::uint64_t{static_cast<unsigned char>(o.m_cType)} << 32 |
                                  static_cast<std::uint32_t>(kind.PictureNumber(o));
        SRecent& recent = m_recent[key * 0x9E3779B97F4A7C15u >> 55]; // the top 9 bits of a Fibonacci hash
        if (recent.key != key || !recent.pPicture)
            recent = {key, &ByFields(key, kind, o)};
        Give(o, *recent.pPicture);
    }
    // The picture at this path, whatever the object's fields say: what a copy keeps.
    void Give(CGameObject& o, std::string_view strPath) { Give(o, Picture(strPath)); }
    // The same in two steps, for many objects of few paths: each path looked up once (a path is
    // as long as the rest of the object, and hashing it for every object would cost more than the
    // rest of taking it). The picture stays valid for this object's life.
    const SPicture& Picture(std::string_view strPath);
    static void Give(CGameObject& o, const SPicture& picture)
    {
        o.m_strImagePath = picture.path;
        o.m_nImageIndex = picture.nIndex;
        o.m_nWidth = picture.nWidth;
        o.m_nHeight = picture.nHeight;
    }
    // A new object of the store's picture nIndex, as placing it from the palette makes one: its
    // type letter, subtype and flag as the picture's path gives them (CObjectKind), and the picture.
    CGameObject NewObject(int nIndex);

private:
    SPicture Lookup(std::string_view strPath) const;
    const SPicture& ByFields(std::uint64_t key, const CObjectKind& kind, const CGameObject& o);

    struct SHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    // The pictures met last, one a slot: a map file names a few hundred pictures, and finding one
    // here costs a fraction of the hash map's lookup, which a read of a million objects would
    // otherwise pay for each of them. The hash map's entries stay where they are, so the
    // pointers stay valid.
    struct SRecent {
        std::uint64_t key = 0;
        const SPicture* pPicture = nullptr;
    };
    static constexpr size_t kRecent = 512; // 2^9

    const CImageStore& m_store;
    // By type letter and the number that picks the picture, and by path.
    std::unordered_map<std::uint64_t, SPicture> m_mapByFields;
    std::array<SRecent, kRecent> m_recent{};
    std::unordered_map<std::string, SPicture, SHash, std::equal_to<>> m_mapByPath;
};
