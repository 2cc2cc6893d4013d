#include "catalogue/CImageTables.h"
#include "model/CMapUtility.h"

#include <gtest/gtest.h>

#include <set>

namespace {

CGameObject Typed(char c, int nSubtype, int nFlag = 1)
{
    CGameObject o;
    o.m_cType = c;
    o.m_nSubtype = nSubtype;
    o.m_nFlag = nFlag;
    return o;
}

} // namespace

TEST(Catalogue, TypeFromPath)
{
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
        {"Images/game/goodies/goodie_nuke.bmp", CMapUtility::kNoType},
        {"images/game/backgrounds/nebula.bmp", CMapUtility::kNoType},
        {"x/images/game/goodies/goodie_nuke.bmp", CMapUtility::kNoType},
        {"", CMapUtility::kNoType},
    };
    CMapUtility util;
    for (auto [path, type] : rows)
        EXPECT_EQ(util.GetTypeFromPath(path), type) << path;
}

TEST(Catalogue, TypeNames)
{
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
        {CMapUtility::kNoType, "Unnamed"},
        {static_cast<char>(0xC4), "Unnamed"},
        {'x', "Unnamed"},
    };
    CMapUtility util;
    for (auto [c, name] : rows)
        EXPECT_EQ(util.GetTypeName(c), name) << c;
}

TEST(Catalogue, ObjectImagePath)
{
    struct SRow {
        CGameObject o;
        const char* pPath;
    };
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
    CMapUtility util;
    for (const SRow& r : rows)
        EXPECT_EQ(util.GetObjectImagePath(r.o), r.pPath) << r.o.m_cType << r.o.m_nSubtype;
}

TEST(Catalogue, SubtypeAndFlagFromPath)
{
    struct SRow {
        const char* pPath;
        int nSubtype;
        int nFlag;
    };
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
    CMapUtility util;
    for (const SRow& r : rows) {
        EXPECT_EQ(util.GetSubtypeFromPath(r.pPath), r.nSubtype) << r.pPath;
        EXPECT_EQ(util.GetFlagFromPath(r.pPath), r.nFlag) << r.pPath;
    }
}

// Every number of the tables leads to a path that leads back to the same number, except the
// three pairs that share a file, which lead back to their lower number.
TEST(Catalogue, EveryTableEntryRoundTrips)
{
    CMapUtility util;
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
             for (const auto& e : CImageTables::Enemies())
                 v.push_back(e.nNumber);
             return v;
         }()},
        {'k', {1, 2, 3}},
    };
    const std::map<int, int> shared = {{31, 30}, {91, 85}, {92, 86}};
    std::set<std::string> paths;
    for (const auto& [type, numbers] : blocks) {
        for (int n : numbers) {
            const std::string path = util.GetObjectImagePath(Typed(type, n));
            ASSERT_FALSE(path.empty()) << type << n;
            paths.insert(path);
            EXPECT_EQ(util.GetTypeFromPath(path), type);
            const int expected = type == 'b' && shared.count(n) ? shared.at(n) : n;
            EXPECT_EQ(util.GetSubtypeFromPath(path), expected) << path;
        }
    }
    EXPECT_EQ(paths.size(), 153u + 24u + 48u + 3u);
    EXPECT_EQ(CImageTables::Enemies().size(), 48u);
}
