/*
 * Holds the picture tables as compile-time arrays and hands them out as read-only spans and
 * references. The arrays have static storage, so what the accessors return stays valid for the
 * whole run and nothing is copied. How a number finds its entry differs by table: background
 * objects sit at number - 1, goodies at their number, and enemies carry their number in the entry.
 * The door, key, gate and launcher accessors are views into the one table of fixed pictures, so
 * its order decides what they return.
 */
#include "CImageTables.h"

namespace {

// Ten numbers a line, as the format's own table lists them.
// clang-format off
constexpr std::array<std::string_view, 156> kBackgroundObjects = {
    "l_space006", "r_space006", "l_space004", "r_space004", "l_basic_corner", "r_basic_corner", "l_space002",
    "r_space002", "c_space001", "m_space001",
    "m_space002", "l_basic_corner_2", "r_basic_corner_2", "l_space007", "r_space007", "l_space008",
    "r_space008", "beam1", "l_door_base", "r_door_base",
    "m_space003", "m_space004", "m_space005", "b_space001", "p_space001", "p_space002", "m_space006",
    "m_space007", "c_space002", "platform",
    "platform", "brick", "l_space009", "r_space009", "m_space008", "l_space010", "r_space010", "rusty001",
    "l_door_base_rusty", "r_door_base_rusty",
    "rusty002", "rusty003", "rusty004", "rusty005", "rusty006", "generator", "b_space002", "solar_panel",
    "c_space003", "landing_pad",
    "light_off", "b_space003", "b_space004", "b_space005", "c_space004", "c_space005", "l_crater001",
    "r_crater001", "l_crater002", "r_crater002",
    "l_crater003", "r_crater003", "l_crater004", "r_crater004", "l_crater005", "r_crater005", "l_crater006",
    "r_crater006", "c_space006", "c_space007",
    "c_space008", "c_space009", "c_space010", "c_space011", "c_space012", "l_crater007", "r_crater007",
    "l_crater008", "r_crater008", "l_space011",
    "r_space011", "l_space003", "r_space003", "b_space006", "l_space013", "r_space013", "m_space009",
    "m_space010", "l_space014", "r_space014",
    "l_space013", "r_space013", "alien_wall000", "alien_wall001", "alien_wall002", "alien_wall003",
    "alien_door_base", "alien_wall004", "alien_wall005", "alien_wall006",
    "alien_wall007", "alien_wall008", "alien_wall009", "alien_wall010", "l_space012", "r_space012", "rock001",
    "alien_wall011", "alien_wall012", "alien_beam",
    "alien_beam2", "alien_brick", "alien_wall013", "alien_wall014", "alien_light_off", "alien_platform",
    "alien_wall015", "alien_wall016", "alien_wall017", "alien_wall018",
    "alien_wall019", "alien_wall020", "alien_wall021", "alien_wall022", "alien_wall023", "alien_wall024",
    "alien_wall025", "alien_wall026", "alien_wall027", "alien_wall028",
    "l_crater009", "l_crater010", "l_crater011", "l_crater012", "r_crater009", "r_crater010", "r_crater011",
    "r_crater012", "l_space005", "r_space005",
    "rock_platform", "rock002", "rock003", "rock_brick", "strut001", "strut002", "alien_strut001",
    "alien_strut002", "l_ice001", "l_ice002",
    "l_ice003", "l_ice004", "r_ice001", "r_ice002", "r_ice003", "r_ice004",
};

// The position is the goodie's number, counted from 0: goodie_nuke, the eleventh name, is number
// 10. Inserting or moving a name would renumber those after it. The array's size must follow the
// list, since too few names would compile and leave empty ones at the end.
constexpr std::array<std::string_view, 24> kGoodies = {
    "goodie_laser", "goodie_shield", "goodie_torpedo", "goodie_laser_increment",
    "goodie_shield_increment", "goodie_torpedo_increment", "goodie_missile", "goodie_double_missile",
    "goodie_afterburner", "goodie_scattergun", "goodie_nuke", "goodie_cluster_bomb",
    "goodie_hyperspace", "goodie_repair", "goodie_plasma_cannon", "goodie_grappler",
    "goodie_shuriken_cannon", "goodie_emp_missile", "goodie_minigun", "goodie_double_laser_speed",
    "goodie_weapon_pod", "goodie_defense_pod", "goodie_extra_life", "goodie_random",
};

using E = CImageTables::SEnemy;
// The numbers have gaps (13 is followed by 100, 112 by 200), so an entry is found by nNumber and
// not by position. Folder and file are kept apart because they can differ: 107 is
// pirate_sentry_gun/pirate_sentry_gun000.bmp, and 1006 is
// rusty_smasher_base/smasher_rusty_base.bmp. Keep the order ascending:
// CMapUtility::GetSubtypeFromPath takes the first folder that matches, and needs pounder_base
// before pounder.
constexpr std::array<E, 48> kEnemies = {
    E{0, "imperial_turret", "imperial_turret"},
    E{1, "imperial_interceptor", "imperial_interceptor"},
    E{2, "imperial_attack_ship", "imperial_attack_ship"},
    E{3, "imperial_attack_probe", "imperial_attack_probe"},
    E{4, "imperial_warhawk", "imperial_warhawk"},
    E{5, "imperial_drone", "imperial_drone"},
    E{6, "imperial_assault_cruiser", "imperial_assault_cruiser"},
    E{7, "imperial_troop_transport", "imperial_troop_transport"},
    E{8, "imperial_zero_g_commando", "imperial_zero_g_commando"},
    E{9, "imperial_quantum_turret", "imperial_quantum_turret"},
    E{10, "imperial_escort", "imperial_escort"},
    E{11, "imperial_bomber", "imperial_bomber"},
    E{12, "imperial_speederbike", "imperial_speederbike"},
    E{13, "imperial_missile_turret", "imperial_missile_turret"},
    E{100, "pirate_fighter", "pirate_fighter"},
    E{101, "pirate_scout", "pirate_scout"},
    E{102, "pirate_firestarter", "pirate_firestarter"},
    E{103, "pirate_speeder", "pirate_speeder"},
    E{104, "pirate_gun_ship", "pirate_gun_ship"},
    E{105, "pirate_destroyer", "pirate_destroyer"},
    E{106, "pirate_tesla_ship", "pirate_tesla_ship"},
    E{107, "pirate_sentry_gun", "pirate_sentry_gun000"},
    E{108, "pirate_slicer_ship", "pirate_slicer_ship"},
    E{109, "pirate_spyder", "pirate_spyder"},
    E{110, "pirate_missile_frigate", "pirate_missile_frigate"},
    E{111, "pirate_atomizer_top", "atomizer_top"},
    E{112, "pirate_atomizer_bottom", "atomizer_bottom"},
    E{200, "alien_aggressor", "alien_aggressor"},
    E{201, "alien_assassin", "alien_assassin"},
    E{202, "alien_annihilator", "alien_annihilator"},
    E{203, "alien_collossus", "alien_collossus"},
    E{204, "alien_behemoth", "alien_behemoth"},
    E{205, "alien_defender", "alien_defender0000"},
    E{206, "alien_skitter", "alien_skitter"},
    E{207, "alien_plasma_sac", "alien_plasma_sac001"},
    E{1000, "smasher_base", "smasher_base"},
    E{1001, "smasher_left", "smasher_left"},
    E{1002, "smasher_right", "smasher_right"},
    E{1003, "mine", "mine"},
    E{1004, "pounder_base", "pounder_base"},
    E{1005, "pounder", "pounder"},
    E{1006, "rusty_smasher_base", "smasher_rusty_base"},
    E{1007, "rusty_smasher_left", "smasher_rusty_left"},
    E{1008, "rusty_smasher_right", "smasher_rusty_right"},
    E{2000, "asteroid_small", "asteroid_small"},
    E{2001, "asteroid_medium", "asteroid_medium"},
    E{2002, "asteroid_large", "asteroid_large"},
    E{3000, "radar", "radar000"},
};

// In palette order; the named parts below say which is which.
using F = CImageTables::SFixedPicture;
// Unlike the tables above, these paths are complete, with folder and ".bmp".
// CMapUtility::GetObjectImagePath picks doors and keys here by position, so a change of order must
// be made there as well as in the parts below.
constexpr std::array<F, 8> kFixedPictures = {
    F{"images/game/standard_door.bmp", "standard_door"},
    F{"images/game/rusty_door.bmp", "rusty_door"},
    F{"images/game/alien_door.bmp", "alien_door"},
    F{"images/game/key_a.bmp", "key_a"},
    F{"images/game/key_b.bmp", "key_b"},
    F{"images/game/key_c.bmp", "key_c"},
    F{"images/game/hyperspace_gate.bmp", "hyperspace"},
    F{"images/game/launcher.bmp", "launcher"},
};

// Entries 0 to 2; a door of style s is at s - 1 in this view.
constexpr std::span<const F> kDoors = std::span(kFixedPictures).subspan(0, 3);
// Entries 3 to 5; a key of subtype s is at s - 1 in this view, which is 2 + s in the whole table.
constexpr std::span<const F> kKeys = std::span(kFixedPictures).subspan(3, 3);
constexpr const F& kGate = kFixedPictures[6];
constexpr const F& kLauncher = kFixedPictures[7];
// These checks stop the build when a reordered table no longer matches the offsets above. They
// compare the first and last entry of each range, so the middle ones, rusty_door and key_b, need a
// look by eye.
static_assert(kDoors.front().strLabel == "standard_door" && kDoors.back().strLabel == "alien_door");
static_assert(kKeys.front().strLabel == "key_a" && kKeys.back().strLabel == "key_c");
static_assert(kGate.strLabel == "hyperspace" && kLauncher.strLabel == "launcher");

// These are object numbers, counted from 1, and not positions: 50 is landing_pad, which stands at
// position 49. The run from 122 to 140 leaves out 130. CMapUtility::GetFlagFromPath compares by
// file name, so listing one number of a shared file, such as 30 of 30 and 31, would change the
// answer for both.
constexpr std::array<int, 27> kNotCollidable = {
    3, 4, 7, 8, 9, 50, 82, 83, 115,                  //
    122, 123, 124, 125, 126, 127, 128, 129,          //
    131, 132, 133, 134, 135, 136, 137, 138, 139, 140, //
};

// clang-format on

} // namespace

// Object n is at [n - 1]. The span's [] does not check its range, so a caller must first make sure
// that n is from 1 to size().
std::span<const std::string_view> CImageTables::BackgroundObjects()
{
    return kBackgroundObjects;
}

// Here 0 is a valid number, so the range to check is 0 to size() - 1.
std::span<const std::string_view> CImageTables::Goodies()
{
    return kGoodies;
}

// Search by nNumber; an enemy's number must not be used as an index, as 3000 is the last of only
// 48 entries.
std::span<const CImageTables::SEnemy> CImageTables::Enemies()
{
    return kEnemies;
}

std::span<const CImageTables::SFixedPicture> CImageTables::FixedPictures()
{
    return kFixedPictures;
}

// Style 2 is at [1], the rusty door.
std::span<const CImageTables::SFixedPicture> CImageTables::DoorPictures()
{
    return kDoors;
}

std::span<const CImageTables::SFixedPicture> CImageTables::KeyPictures()
{
    return kKeys;
}

// The very entry that FixedPictures() has at position 6, not a copy.
const CImageTables::SFixedPicture& CImageTables::GatePicture()
{
    return kGate;
}

const CImageTables::SFixedPicture& CImageTables::LauncherPicture()
{
    return kLauncher;
}

std::span<const int> CImageTables::NotCollidableBackgroundObjects()
{
    return kNotCollidable;
}
