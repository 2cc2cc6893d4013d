// The catalogue half of CMapUtility: type letters and the picture tables.
#include "model/CMapUtility.h"

#include "CImageTables.h"

#include <algorithm>
#include <cctype>

namespace {

// Pairs the start of a picture path with the type letter of the objects that show it.
struct STypePrefix {
    std::string_view strPrefix;
    char cType;
};

// Tested in this order; the first prefix of the path decides.
constexpr std::array<STypePrefix, 9> kTypePrefixes = {{
    {"images/game/background_objects", 'b'},
    {"images/game/goodies", 'g'},
    {"images/game/enemies", 'e'},
    {"images/game/hyperspace", 'h'},
    {"images/game/standard_door", 'd'},
    {"images/game/rusty_door", 'd'},
    {"images/game/alien_door", 'd'},
    {"images/game/key", 'k'},
    {"images/game/launcher", 'l'},
}};

// In style order: GetFlagFromPath returns the position + 1, so the rusty door, at 1, is style 2.
// The order must match the doors in CImageTables::FixedPictures().
constexpr std::array<std::string_view, 3> kDoorPrefixes = {"images/game/standard_door", "images/game/rusty_door",
                                                           "images/game/alien_door"};
// Narrower than the "images/game/key" that decides the type: a path that starts with
// "images/game/key_d" has type 'k' but gets subtype -1.
constexpr std::array<std::string_view, 3> kKeyPrefixes = {"images/game/key_a", "images/game/key_b",
                                                          "images/game/key_c"};
constexpr std::string_view kLauncherPrefix = "images/game/launcher";
// This path and the launcher's repeat entries of CImageTables::FixedPictures() and must stay equal
// to them.
constexpr std::string_view kGatePath = "images/game/hyperspace_gate.bmp";
constexpr std::string_view kLauncherPath = "images/game/launcher.bmp";

char LowerType(char c)
{
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // above 127 can have.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// n must be from 1 to 156; callers check it. Number 1 gives
// "images/game/background_objects/l_space006.bmp".
std::string BackgroundObjectPath(int n)
{
    return std::string(CImageTables::kBackgroundObjectFolder) +
           std::string(CImageTables::BackgroundObjects()[static_cast<size_t>(n - 1)]) + ".bmp";
}

std::string GoodiePath(int n)
{
    return std::string(CImageTables::kGoodieFolder) + std::string(CImageTables::Goodies()[static_cast<size_t>(n)]) +
           ".bmp";
}

// Has no closing slash, so it can also match the start of a longer folder name; GetObjectImagePath
// adds the slash itself.
std::string EnemyFolderPrefix(const CImageTables::SEnemy& e)
{
    return std::string(CImageTables::kEnemyFolder) + std::string(e.strFolder);
}

// 1-based index into a list of three, or 0.
int OneToThree(int n)
{
    return n >= 1 && n <= 3 ? n : 0;
}

} // namespace

// The comparison is case-sensitive and looks only at the start of the path, so the file need not
// be in the picture tables to get a type.
char CMapUtility::GetTypeFromPath(std::string strPath) const
{
    for (const STypePrefix& p : kTypePrefixes) {
        if (strPath.starts_with(p.strPrefix))
            return p.cType;
    }
    return kNoType;
}

std::string CMapUtility::GetTypeName(char cType) const
{
    switch (LowerType(cType)) {
    case 'b': return "Background Object";
    case 'd': return "Door";
    case 'e': return "Enemy";
    case 'g': return "Goodie";
    case 'h': return "Hyperspace Gate";
    case 'k': return "Code Key";
    case 'l': return "Launcher";
    default: return "Unnamed";
    }
}

// The reverse of the look-ups by path below. An unknown type letter, or a number outside its
// table, gives an empty string.
std::string CMapUtility::GetObjectImagePath(const CGameObject& o) const
{
    const int n = o.m_nSubtype;
    switch (LowerType(o.m_cType)) {
    case 'b':
        if (n >= 1 && n <= static_cast<int>(CImageTables::BackgroundObjects().size()))
            return BackgroundObjectPath(n);
        break;
    case 'g':
        if (n >= 0 && n < static_cast<int>(CImageTables::Goodies().size()))
            return GoodiePath(n);
        break;
    case 'e':
        for (const CImageTables::SEnemy& e : CImageTables::Enemies()) {
            if (e.nNumber == n)
                return EnemyFolderPrefix(e) + "/" + std::string(e.strFile) + ".bmp";
        }
        break;
    case 'k':
        if (OneToThree(n))
            return std::string(CImageTables::FixedPictures()[static_cast<size_t>(2 + n)].strPath);
        break;
    case 'd': // a door's picture follows its style; its subtype is the key that opens it
        if (OneToThree(o.m_nFlag))
            return std::string(CImageTables::FixedPictures()[static_cast<size_t>(o.m_nFlag - 1)].strPath);
        break;
    // Launcher and gate have one picture each, whatever the subtype.
    case 'l': return std::string(kLauncherPath);
    case 'h': return std::string(kGatePath);
    default: break;
    }
    return {};
}

int CMapUtility::GetSubtypeFromPath(std::string strPath) const
{
    // First hit wins: the shared files of 30/31, 85/91 and 86/92 give the lower number.
    for (int n = 1; n <= static_cast<int>(CImageTables::BackgroundObjects().size()); ++n) {
        // The compared path includes ".bmp", which tells l_basic_corner (5) from l_basic_corner_2
        // (12); without it the second would be taken for 5.
        if (strPath.starts_with(BackgroundObjectPath(n)))
            return n;
    }
    for (int n = 0; n < static_cast<int>(CImageTables::Goodies().size()); ++n) {
        if (strPath.starts_with(GoodiePath(n)))
            return n;
    }
    // Ascending order matters: "pounder_base" (1004) must be tried before "pounder" (1005).
    for (const CImageTables::SEnemy& e : CImageTables::Enemies()) {
        // Only the folder counts, so any picture in images/game/enemies/radar/ gives 3000,
        // whatever its file name.
        if (strPath.starts_with(EnemyFolderPrefix(e)))
            return e.nNumber;
    }
    for (std::string_view door : kDoorPrefixes) {
        // The picture shows a door's style but not its key, so the subtype stays undecided.
        if (strPath.starts_with(door))
            return -1;
    }
    for (size_t i = 0; i < kKeyPrefixes.size(); ++i) {
        if (strPath.starts_with(kKeyPrefixes[i]))
            return static_cast<int>(i) + 1;
    }
    if (strPath.starts_with(kLauncherPrefix))
        return 1;
    // Reached by the hyperspace gate as well as by unknown paths.
    return -1;
}

// The flag means different things by type: for a door it is the style, 1 to 3, and for a
// background object 0 means not collidable. Every other path gives 1, unknown ones included.
int CMapUtility::GetFlagFromPath(std::string strPath) const
{
    for (int n : CImageTables::NotCollidableBackgroundObjects()) {
        if (strPath.starts_with(BackgroundObjectPath(n)))
            return 0;
    }
    for (size_t i = 0; i < kDoorPrefixes.size(); ++i) {
        if (strPath.starts_with(kDoorPrefixes[i]))
            return static_cast<int>(i) + 1;
    }
    return 1;
}
