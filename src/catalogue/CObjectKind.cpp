/*
 * Ties an object's type letter and fields to a picture path, in both directions. A constant table
 * holds one row for each kind, and each row points at a function that builds its picture list on
 * first use and then hands out views of that same list. PicturePath goes from fields to path by
 * number; SetFieldsFromPicture goes from path to fields by prefix, through OfPicture and
 * PictureAt. These searches take the first match, so the order of rows and pictures is part of the
 * result.
 */
#include "CObjectKind.h"

#include "CImageTables.h"

#include <algorithm>
#include <vector>

namespace {

using K = CObjectKind;
using SPicture = CObjectKind::SPicture;

std::string Joined(std::string_view a, std::string_view b, std::string_view c = {})
{
    return std::string(a).append(b).append(c);
}

// Each kind's pictures, made once from the picture tables.

std::span<const SPicture> BackgroundObjects()
{
    // Built on the first call and never changed afterwards, so the spans returned, and the string
    // views PicturePath takes from them, stay valid while the program runs.
    static const std::vector<SPicture> pictures = [] {
        std::vector<SPicture> v;
        const auto names = CImageTables::BackgroundObjects();
        const auto notCollidable = CImageTables::NotCollidableBackgroundObjects();
        // Numbers start at 1 and the names at index 0: number 1 is names[0].
        for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
            // Three pairs of numbers share a file: the lower number comes first and is the one found.
            const std::string path =
                Joined(CImageTables::kBackgroundObjectFolder, names[static_cast<size_t>(n - 1)], ".bmp");
            // The exception list holds object numbers, not indexes, so it is searched for n
            // itself.
            const bool bCollidable = std::find(notCollidable.begin(), notCollidable.end(), n) == notCollidable.end();
            v.push_back({n, path, path, bCollidable});
        }
        return v;
    }();
    return pictures;
}

std::span<const SPicture> Goodies()
{
    static const std::vector<SPicture> pictures = [] {
        std::vector<SPicture> v;
        const auto names = CImageTables::Goodies();
        // Goodies count from 0, unlike the background objects: number 0 is names[0].
        for (int n = 0; n < static_cast<int>(names.size()); ++n) {
            const std::string path = Joined(CImageTables::kGoodieFolder, names[static_cast<size_t>(n)], ".bmp");
            v.push_back({n, path, path, true});
        }
        return v;
    }();
    return pictures;
}

std::span<const SPicture> Enemies()
{
    // An enemy's folder may hold more frames than the one the table names: any of them is the
    // enemy. Matched by the folder's name as a prefix, in ascending order: "pounder_base" (1004)
    // is tried before "pounder" (1005).
    static const std::vector<SPicture> pictures = [] {
        std::vector<SPicture> v;
        for (const CImageTables::SEnemy& e : CImageTables::Enemies()) {
            const std::string folder = Joined(CImageTables::kEnemyFolder, e.strFolder);
            // The match is the folder without a closing slash, so a path in "pounder_base" begins
            // with "pounder" too. Were 1005 ahead of 1004 in the table, it would take the other's
            // frames.
            v.push_back({e.nNumber, Joined(folder, "/", Joined(e.strFile, ".bmp")), folder, true});
        }
        return v;
    }();
    return pictures;
}

// Fixed pictures numbered from 1, in their table's order.
std::vector<SPicture> Numbered(std::span<const CImageTables::SFixedPicture> fixed)
{
    std::vector<SPicture> v;
    // The size is read before the push adds to it, so the first picture gets 1 and the second 2.
    for (const CImageTables::SFixedPicture& f : fixed)
        v.push_back({static_cast<int>(v.size()) + 1, std::string(f.strPath), std::string(f.strPath), true});
    return v;
}

std::span<const SPicture> Doors()
{
    static const std::vector<SPicture> pictures = Numbered(CImageTables::DoorPictures());
    return pictures;
}

std::span<const SPicture> Keys()
{
    static const std::vector<SPicture> pictures = Numbered(CImageTables::KeyPictures());
    return pictures;
}

std::span<const SPicture> Gate()
{
    // A span of one element over the single picture; Numbered copies its path, so the span need
    // only last for the call.
    static const std::vector<SPicture> pictures = Numbered({&CImageTables::GatePicture(), 1});
    return pictures;
}

std::span<const SPicture> Launcher()
{
    static const std::vector<SPicture> pictures = Numbered({&CImageTables::LauncherPicture(), 1});
    return pictures;
}

std::span<const SPicture> None()
{
    return {};
}

using P = CObjectKind::EPictureBy;
using S = CObjectKind::ESubtype;
using C = CObjectKind::EColumn;

// The kinds. The letter is the file's; a door's subtype is the key that opens it and its flag the
// style that picks its picture; a gate's subtype is its marker; a launcher starts as subtype 1.
// clang-format off
constexpr std::array<CObjectKind, 7> kKinds = {{
    {'b', "Background Object", "background object", "Background Objects", CImageTables::kBackgroundObjectFolder, P::Subtype, S::Picture, -1, C::Others, BackgroundObjects},
    {'g', "Goodie", "goodie", "Goodies", CImageTables::kGoodieFolder, P::Subtype, S::Picture, -1, C::Goodies, Goodies},
    {'e', "Enemy", "enemy", "Enemies", CImageTables::kEnemyFolder, P::Subtype, S::Picture, -1, C::Enemies, Enemies},
    {'d', "Door", "door", "Doors", {}, P::Flag, S::Key, -1, C::Others, Doors},
    {'k', "Code Key", "code key", "Code Keys", {}, P::Subtype, S::Picture, -1, C::Others, Keys},
    {'h', "Hyperspace Gate", "gate", "Hyperspace Gates", {}, P::Nothing, S::Marker, -1, C::Others, Gate},
    {'l', "Launcher", "launcher", "Launchers", {}, P::Nothing, S::Free, 1, C::Others, Launcher},
}};
// clang-format on

constexpr CObjectKind kUnknown = {'\0',       "Unnamed",  "object", "Unnamed Objects", {},
                                  P::Subtype, S::Picture, -1,       C::Others,         None};

// Every slot starts at kUnknown, so Of never meets a null pointer. Both cases of a letter lead to
// one row: for 'D' (68), Letter gives 'd', and slot 68 points at the door's row just as slot 100
// does.
constexpr std::array<const CObjectKind*, 256> ByLetter()
{
    std::array<const CObjectKind*, 256> byLetter{};
    for (int c = 0; c < 256; ++c) {
        byLetter[static_cast<size_t>(c)] = &kUnknown;
        for (const CObjectKind& kind : kKinds) {
            if (kind.cLetter == CObjectKind::Letter(static_cast<char>(c)))
                byLetter[static_cast<size_t>(c)] = &kind;
        }
    }
    return byLetter;
}

} // namespace

// Filled at compile time, so Of already works in code that runs while other static objects are
// being set up.
constinit const std::array<const CObjectKind*, 256> CObjectKind::s_byLetter = ByLetter();

std::span<const CObjectKind> CObjectKind::All()
{
    return kKinds;
}

std::string_view CObjectKind::PicturePath(const CGameObject& o) const
{
    const std::span<const SPicture> pictures = pPictures();
    // The number is not compared here: PictureNumber gives 0 for such a kind, while Numbered gave
    // its picture 1, so the search below would find nothing.
    if (ePictureBy == EPictureBy::Nothing)
        return pictures.empty() ? std::string_view() : pictures.front().strPath;
    const int n = PictureNumber(o);
    const auto it = std::find_if(pictures.begin(), pictures.end(), [n](const SPicture& p) { return p.nNumber == n; });
    return it == pictures.end() ? std::string_view() : it->strPath;
}

const CObjectKind::SPicture* CObjectKind::PictureAt(std::string_view strPath) const
{
    // The first that matches: the lower of two numbers that share a file.
    for (const SPicture& p : pPictures()) {
        // For all kinds but enemies strMatch is the picture's full path, so the prefix test
        // amounts to naming that file.
        if (strPath.starts_with(p.strMatch))
            return &p;
    }
    return nullptr;
}

const CObjectKind* CObjectKind::OfPicture(std::string_view strPath)
{
    for (const CObjectKind& kind : kKinds) {
        // The folder alone is enough, so a picture in a kind's folder that its list lacks still
        // gets that kind. Kinds without a folder are found by their own pictures only.
        if ((!kind.strFolder.empty() && strPath.starts_with(kind.strFolder)) || kind.PictureAt(strPath))
            return &kind;
    }
    return nullptr;
}

void CObjectKind::SetFieldsFromPicture(CGameObject& o, std::string_view strPath)
{
    const CObjectKind* pKind = OfPicture(strPath);
    if (!pKind) {
        o.m_cType = kNoType;
        o.m_nSubtype = -1;
        o.m_nFlag = 1;
        return;
    }
    // Can be null although the kind was found, when only the folder matched.
    const SPicture* pPicture = pKind->PictureAt(strPath);
    o.m_cType = pKind->cLetter;
    // A goodie listed as 5 gets subtype 5; a door gets -1, so no key is chosen yet; a launcher
    // gets 1.
    o.m_nSubtype = pKind->ePictureBy != EPictureBy::Subtype ? pKind->nNewSubtype : pPicture ? pPicture->nNumber : -1;
    // For a door the flag is the picture's number, so its second picture gives 2, and an unlisted
    // one would fall back to style 1. For other kinds it is 0 only when a listed picture is not
    // collidable.
    if (pKind->FlagIsStyle())
        o.m_nFlag = pPicture ? pPicture->nNumber : 1;
    else
        o.m_nFlag = pPicture && !pPicture->bCollidable ? 0 : 1;
}
