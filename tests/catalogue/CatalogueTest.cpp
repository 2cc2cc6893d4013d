/*
 * Holds the two lookups between an object's fields (type letter, subtype, flag) and its picture's
 * path to tables of expected results. Placed goes from a path to the fields and PicturePath from
 * the fields to a path; the round-trip test chains the two, so a change to one direction has to be
 * matched in the other. The remaining tests pin what is known about each kind and the short list
 * of single pictures. The tests build their own objects and share no changing state, so they can
 * run in any order.
 */
#include "catalogue/CImageTables.h"
#include "catalogue/CObjectKind.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Sets just the three fields that the lookups here are tested on and leaves the rest as
// CGameObject makes them. The flag defaults to 1; for a door that means the standard style, so
// rows about doors give it explicitly.
CGameObject Typed(char c, int nSubtype, int nFlag = 1)
{
    CGameObject o;
    o.m_cType = c;
    o.m_nSubtype = nSubtype;
    o.m_nFlag = nFlag;
    return o;
}

// An object placed from the picture at a path: its type letter, subtype and flag.
CGameObject Placed(const std::string& strPath)
{
    CGameObject o;
    CObjectKind::SetFieldsFromPicture(o, strPath);
    return o;
}

// Copies the answer into a string of its own, so it can be kept in a set and compared by content.
// An empty string means that the fields name no picture.
std::string PicturePath(const CGameObject& o)
{
    return std::string(CObjectKind::PicturePathOf(o));
}

} // namespace

TEST(Catalogue, TypeFromPath)
{
    // The folder decides the letter for goodies and enemies, so a file that no table knows still
    // gets 'g' or 'e'. The path has to match from its first character and in case: "Images/..."
    // and "x/images/..." both give kNoType, as does the empty path.
    const std::pair<const char*, char> rows[] = {
        {"images/game/background_objects/platform.bmp", 'b'},
        {"images/game/goodies/goodie_nuke.bmp", 'g'},
        {"images/game/enemies/radar/radar000.bmp", 'e'},
        {"images/game/key_b.bmp", 'k'},
        {"images/game/hyperspace_gate.bmp", 'h'},
        {"images/game/rusty_door.bmp", 'd'},
        {"images/game/standard_door.bmp", 'd'},
        {"images/game/alien_door.bmp", 'd'},
        {"images/game/launcher.bmp", 'l'},
        {"images/game/goodies/goodie_new_weapon.bmp", 'g'}, // added to the folder later
        {"images/game/enemies/new_enemy/new_enemy.bmp", 'e'},
        {"Images/game/goodies/goodie_nuke.bmp", CObjectKind::kNoType},
        {"images/game/backgrounds/nebula.bmp", CObjectKind::kNoType},
        {"x/images/game/goodies/goodie_nuke.bmp", CObjectKind::kNoType},
        {"", CObjectKind::kNoType},
    };
    for (auto [path, type] : rows)
        EXPECT_EQ(Placed(path).m_cType, type) << path;
}

TEST(Catalogue, TypeNames)
{
    // Both cases of a letter give the same name, and what is no kind gives "Unnamed". 0xC4 and
    // 0xE4 are a pair that folds like letters but names no kind; where char is signed they are
    // negative, so a lookup that used the raw char as an index would go wrong here.
    const std::pair<char, const char*> rows[] = {
        {'b', "Background Object"},
        {'B', "Background Object"},
        {'d', "Door"},
        {'E', "Enemy"},
        {'g', "Goodie"},
        {'h', "Hyperspace Gate"},
        {'k', "Code Key"},
        {'K', "Code Key"},
        {'L', "Launcher"},
        {'*', "Unnamed"},
        {CObjectKind::kNoType, "Unnamed"},
        {static_cast<char>(0xC4), "Unnamed"},
        {static_cast<char>(0xE4), "Unnamed"},
        {'\0', "Unnamed"},
        {'x', "Unnamed"},
    };
    for (auto [c, name] : rows)
        EXPECT_EQ(CObjectKind::Of(c).strName, name) << c;
}

TEST(Catalogue, ObjectImagePath)
{
    struct SRow {
        CGameObject o;
        const char* pPath;
    };
    // The rows sit on both sides of each range's ends: background objects run from 1 to 156,
    // goodies from 0 to 23, keys from 1 to 3. Enemy numbers have gaps, such as 14 and 99, which
    // give an empty path like a number out of range. Gates and launchers ignore the subtype, so -1
    // and 77 both find the gate's picture.
    const SRow rows[] = {
        {Typed('b', 1), "images/game/background_objects/l_space006.bmp"},
        {Typed('B', 5), "images/game/background_objects/l_basic_corner.bmp"},
        {Typed('b', 30), "images/game/background_objects/platform.bmp"},
        {Typed('b', 31), "images/game/background_objects/platform.bmp"},
        {Typed('b', 156), "images/game/background_objects/r_ice004.bmp"},
        {Typed('b', 0), ""},
        {Typed('b', 157), ""},
        {Typed('g', 0), "images/game/goodies/goodie_laser.bmp"},
        {Typed('g', 23), "images/game/goodies/goodie_random.bmp"},
        {Typed('g', 24), ""},
        {Typed('g', -1), ""},
        {Typed('e', 3), "images/game/enemies/imperial_attack_probe/imperial_attack_probe.bmp"},
        {Typed('e', 107), "images/game/enemies/pirate_sentry_gun/pirate_sentry_gun000.bmp"},
        {Typed('e', 111), "images/game/enemies/pirate_atomizer_top/atomizer_top.bmp"},
        {Typed('e', 3000), "images/game/enemies/radar/radar000.bmp"},
        {Typed('e', 14), ""},
        {Typed('e', 99), ""},
        {Typed('k', 2), "images/game/key_b.bmp"},
        {Typed('k', 0), ""},
        {Typed('k', 4), ""},
        {Typed('d', 3, 2), "images/game/rusty_door.bmp"}, // the style picks the picture, not the key
        {Typed('D', -1, 3), "images/game/alien_door.bmp"},
        {Typed('d', 1, 0), ""},
        {Typed('d', 1, -1), ""},
        {Typed('l', -1), "images/game/launcher.bmp"},
        {Typed('h', -1), "images/game/hyperspace_gate.bmp"},
        {Typed('H', 77), "images/game/hyperspace_gate.bmp"},
        {Typed('*', 1), ""},
    };
    for (const SRow& r : rows)
        EXPECT_EQ(PicturePath(r.o), r.pPath) << r.o.m_cType << r.o.m_nSubtype;
}

TEST(Catalogue, SubtypeAndFlagFromPath)
{
    struct SRow {
        const char* pPath;
        int nSubtype;
        int nFlag;
    };
    // A subtype of -1 means that the path does not tell: a door's picture says its style but not
    // its key, and a goodie missing from the table has a letter but no number. Where two numbers
    // share a file the lower one is given, so platform.bmp is 30 and not 31. radar017.bmp gives
    // 3000 just as radar000.bmp does, though 3000 leads back to radar000.bmp. The flag is 0 for
    // some background objects, 1 to 3 for the door styles and 1 in the other rows.
    const SRow rows[] = {
        {"images/game/background_objects/platform.bmp", 30, 1},
        {"images/game/background_objects/l_space013.bmp", 85, 1},
        {"images/game/background_objects/r_space013.bmp", 86, 1},
        {"images/game/background_objects/landing_pad.bmp", 50, 0},
        {"images/game/background_objects/c_space004.bmp", 55, 1},
        {"images/game/background_objects/l_space004.bmp", 3, 0},
        {"images/game/background_objects/r_crater012.bmp", 138, 0},
        {"images/game/background_objects/alien_wall019.bmp", 121, 1},
        {"images/game/goodies/goodie_extra_life.bmp", 22, 1},
        {"images/game/goodies/goodie_new_weapon.bmp", -1, 1}, // added to the folder later
        {"images/game/enemies/radar/radar000.bmp", 3000, 1},
        {"images/game/enemies/radar/radar017.bmp", 3000, 1},
        {"images/game/enemies/pounder_base/pounder_base.bmp", 1004, 1},
        {"images/game/enemies/pounder/pounder.bmp", 1005, 1},
        {"images/game/standard_door.bmp", -1, 1},
        {"images/game/rusty_door.bmp", -1, 2},
        {"images/game/alien_door.bmp", -1, 3},
        {"images/game/key_a.bmp", 1, 1},
        {"images/game/key_b.bmp", 2, 1},
        {"images/game/key_c.bmp", 3, 1},
        {"images/game/launcher.bmp", 1, 1},
        {"images/game/hyperspace_gate.bmp", -1, 1},
        {"images/game/backgrounds/nebula.bmp", -1, 1},
    };
    for (const SRow& r : rows) {
        const CGameObject o = Placed(r.pPath);
        EXPECT_EQ(o.m_nSubtype, r.nSubtype) << r.pPath;
        EXPECT_EQ(o.m_nFlag, r.nFlag) << r.pPath;
    }
}

// Every number of the tables leads to a path that leads back to the same number, except the
// three pairs that share a file, which lead back to their lower number.
TEST(Catalogue, EveryTableEntryRoundTrips)
{
    // Only kinds whose picture follows from the subtype are here. Doors, gates and launchers would
    // not come back to the number they started from, since their path does not depend on it.
    const std::pair<char, std::vector<int>> blocks[] = {
        {'b',
         [] {
             std::vector<int> v;
             for (int n = 1; n <= 156; ++n)
                 v.push_back(n);
             return v;
         }()},
        {'g',
         [] {
             std::vector<int> v;
             for (int n = 0; n <= 23; ++n)
                 v.push_back(n);
             return v;
         }()},
        {'e',
         [] {
             std::vector<int> v;
             // The enemies' numbers are read from the table because they are not consecutive: they
             // include 3, 107, 1004 and 3000. A new entry is therefore tried without a change
             // here, though the counts at the end must then be raised.
             for (const auto& e : CImageTables::Enemies())
                 v.push_back(e.nNumber);
             return v;
         }()},
        {'k', {1, 2, 3}},
    };
    // Maps the higher number of each pair to the lower one that its path leads back to, so 31 goes
    // to platform.bmp and returns as 30.
    const std::map<int, int> shared = {{31, 30}, {91, 85}, {92, 86}};
    std::set<std::string> paths;
    for (const auto& [type, numbers] : blocks) {
        for (int n : numbers) {
            const std::string path = PicturePath(Typed(type, n));
            // Stops the test at once, since an empty path would also fail the checks below and
            // hide which number has no picture.
            ASSERT_FALSE(path.empty()) << type << n;
            paths.insert(path);
            EXPECT_EQ(Placed(path).m_cType, type);
            // The pairs are background object numbers, so the type is checked first; without that,
            // an enemy with the number 31, 91 or 92 would be expected to come back as another. The
            // conditional takes the whole && as its condition, so at() runs only for a number that
            // is in the map.
            const int expected = type == 'b' && shared.count(n) ? shared.at(n) : n;
            EXPECT_EQ(Placed(path).m_nSubtype, expected) << path;
        }
    }
    // The set keeps each path once, so the 156 background objects count as 153 because of the
    // three shared files. With 24 goodies, 48 enemies and 3 keys that makes 228. Two further
    // entries sharing a file, even across kinds, would lower the sum.
    EXPECT_EQ(paths.size(), 153u + 24u + 48u + 3u);
    EXPECT_EQ(CImageTables::Enemies().size(), 48u);
}

// Every kind is known by its letter in either case, and nothing else is a kind.
TEST(Catalogue, KindsByLetter)
{
    std::set<char> letters;
    for (const CObjectKind& kind : CObjectKind::All()) {
        EXPECT_TRUE(kind.IsKnown());
        // insert reports false for a letter that is already there, so two kinds with the same
        // letter fail here.
        EXPECT_TRUE(letters.insert(kind.cLetter).second) << kind.cLetter;
        EXPECT_EQ(kind.cLetter, CObjectKind::Letter(kind.cLetter)) << "written in lower case";
        // Compares addresses, not contents: Of has to return the very entry that All holds, not a
        // copy of it.
        EXPECT_EQ(&CObjectKind::Of(kind.cLetter), &kind);
        // Shifts the letter to upper case, as 'd' - 'a' + 'A' is 'D'. The sum is an int, hence the
        // cast back to char.
        EXPECT_EQ(&CObjectKind::Of(static_cast<char>(kind.cLetter - 'a' + 'A')), &kind);
        EXPECT_FALSE(kind.pPictures().empty()) << kind.cLetter;
    }
    EXPECT_EQ(letters, (std::set<char>{'b', 'd', 'e', 'g', 'h', 'k', 'l'}));
    // Tries each of the 256 byte values against the letters gathered above, including those that
    // turn negative in a signed char.
    for (int c = 0; c < 256; ++c) {
        const bool bKind = letters.contains(CObjectKind::Letter(static_cast<char>(c)));
        EXPECT_EQ(CObjectKind::Of(static_cast<char>(c)).IsKnown(), bKind) << c;
    }
    // Letters fold as Latin-1 lowers them; nothing else does.
    const std::pair<int, int> folds[] = {{'D', 'd'},   {'d', 'd'},   {'@', '@'},   {'[', '['},   {'`', '`'},
                                         {0xC4, 0xE4}, {0xE4, 0xE4}, {0xD7, 0xD7}, {0xDE, 0xFE}, {0xDF, 0xDF}};
    // The rows lie at the edges of the letter ranges: '@' and '[' enclose 'A' to 'Z', and 0xD7 is
    // the multiplication sign amid the Latin-1 capitals. A capital moves up by 0x20, so 0xC4
    // becomes 0xE4. Both sides are cast to char, because a negative char would never equal the int
    // 0xE4.
    for (auto [c, folded] : folds)
        EXPECT_EQ(CObjectKind::Letter(static_cast<char>(c)), static_cast<char>(folded)) << c;
}

// What else the fields of each kind say: a door's subtype is its key and its flag the style that
// picks its picture; a gate's subtype is its marker; the overview counts enemies and goodies apart.
TEST(Catalogue, WhatEachKindsFieldsMean)
{
    using P = CObjectKind::EPictureBy;
    using S = CObjectKind::ESubtype;
    using C = CObjectKind::EColumn;
    // The last row is a letter that is no kind: it still gets a usable description, with the noun
    // "object" and its picture chosen by subtype.
    const struct {
        char c;
        P ePictureBy;
        S eSubtype;
        C eColumn;
        const char* pNoun;
    } rows[] = {
        {'b', P::Subtype, S::Picture, C::Others, "background object"},
        {'g', P::Subtype, S::Picture, C::Goodies, "goodie"},
        {'e', P::Subtype, S::Picture, C::Enemies, "enemy"},
        {'d', P::Flag, S::Key, C::Others, "door"},
        {'k', P::Subtype, S::Picture, C::Others, "code key"},
        {'h', P::Nothing, S::Marker, C::Others, "gate"},
        {'l', P::Nothing, S::Free, C::Others, "launcher"},
        {'x', P::Subtype, S::Picture, C::Others, "object"},
    };
    for (const auto& r : rows) {
        const CObjectKind& kind = CObjectKind::Of(r.c);
        EXPECT_EQ(kind.ePictureBy, r.ePictureBy) << r.c;
        EXPECT_EQ(kind.eSubtype, r.eSubtype) << r.c;
        EXPECT_EQ(kind.eColumn, r.eColumn) << r.c;
        EXPECT_EQ(kind.strNoun, r.pNoun) << r.c;
        EXPECT_EQ(kind.FlagIsStyle(), r.c == 'd') << r.c;
        // Doors and gates are the kinds whose subtype is one of a few choices, a key or a marker,
        // rather than a picture's number.
        EXPECT_EQ(kind.HasChoice(), r.c == 'd' || r.c == 'h') << r.c;
    }
    // The same two fields give a different number by kind: the door takes its flag, 3, the enemy
    // its subtype, 107, and the gate neither, which gives 0.
    EXPECT_EQ(CObjectKind::Of('D').PictureNumber(Typed('D', 2, 3)), 3);
    EXPECT_EQ(CObjectKind::Of('e').PictureNumber(Typed('e', 107, 0)), 107);
    EXPECT_EQ(CObjectKind::Of('h').PictureNumber(Typed('h', 2, 1)), 0);
    // Choices run from 1 to 3. 0 and 4 lie just outside, and -1 is the subtype that a door or gate
    // gets when placed from its picture, so it counts as no choice.
    for (int n : {0, 1, 3, 4, -1})
        EXPECT_EQ(CObjectKind::IsChoice(n), n >= 1 && n <= 3) << n;
}

// The single pictures by name, as the palette lists them.
TEST(Catalogue, FixedPicturesByName)
{
    const auto fixed = CImageTables::FixedPictures();
    // Three doors, three keys, the gate and the launcher make eight.
    ASSERT_EQ(fixed.size(), 8u);
    const auto doors = CImageTables::DoorPictures();
    const auto keys = CImageTables::KeyPictures();
    // These sizes must hold before the entries are read by index below. The order matters too:
    // entry 0 is the door of style 1 and the key of subtype 1.
    ASSERT_EQ(doors.size(), 3u);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(doors[0].strPath, "images/game/standard_door.bmp");
    EXPECT_EQ(doors[1].strPath, "images/game/rusty_door.bmp");
    EXPECT_EQ(doors[2].strPath, "images/game/alien_door.bmp");
    EXPECT_EQ(keys[0].strPath, "images/game/key_a.bmp");
    EXPECT_EQ(keys[2].strPath, "images/game/key_c.bmp");
    EXPECT_EQ(CImageTables::GatePicture().strPath, "images/game/hyperspace_gate.bmp");
    EXPECT_EQ(CImageTables::LauncherPicture().strPath, "images/game/launcher.bmp");
    // Every one of them is one kind's, and each once.
    std::set<std::string_view> named;
    for (const auto& f : doors)
        named.insert(f.strPath);
    for (const auto& f : keys)
        named.insert(f.strPath);
    named.insert(CImageTables::GatePicture().strPath);
    named.insert(CImageTables::LauncherPicture().strPath);
    std::set<std::string_view> all;
    for (const auto& f : fixed) {
        all.insert(f.strPath);
        // OfPicture returns a null pointer for a path that belongs to no kind, so a fixed picture
        // without a kind fails here.
        EXPECT_NE(CObjectKind::OfPicture(f.strPath), nullptr) << f.strPath;
    }
    // Comparing the sets works both ways: it fails for a picture missing from the fixed list and
    // for one there that no group names.
    EXPECT_EQ(named, all);
}
