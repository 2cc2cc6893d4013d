#pragma once

#include <array>
#include <span>
#include <string_view>

// The fixed picture tables of the map format. Every number and file name is part of the file
// format: an entry, once given, keeps its number and its path.
class CImageTables {
public:
    struct SEnemy {
        int nNumber;
        std::string_view strFolder;
        std::string_view strFile; // without ".bmp"
    };
    struct SFixedPicture {
        std::string_view strPath;
        std::string_view strLabel;
    };

    static constexpr std::string_view kImageRoot = "images/game/";
    static constexpr std::string_view kBackgroundObjectFolder = "images/game/background_objects/";
    static constexpr std::string_view kGoodieFolder = "images/game/goodies/";
    static constexpr std::string_view kEnemyFolder = "images/game/enemies/";
    static constexpr std::string_view kBackgroundFolder = "images/game/backgrounds/";
    static constexpr int kFirstBackgroundObject = 1;

    // Background objects 1 to 156, by number - 1 (file names without folder and ".bmp").
    static std::span<const std::string_view> BackgroundObjects();
    // Goodies 0 to 23.
    static std::span<const std::string_view> Goodies();
    // The 48 enemies in ascending number order.
    static std::span<const SEnemy> Enemies();
    // The single pictures in palette order: the doors, the keys, the gate, the launcher.
    static std::span<const SFixedPicture> FixedPictures();
    // The same by what they are: a door's picture by its style (1 to 3 in order), the code keys A to C
    // (subtypes 1 to 3 in order), the hyperspace gate, the launcher.
    static std::span<const SFixedPicture> DoorPictures();
    static std::span<const SFixedPicture> KeyPictures();
    static const SFixedPicture& GatePicture();
    static const SFixedPicture& LauncherPicture();
    // Background object numbers whose objects start not collidable.
    static std::span<const int> NotCollidableBackgroundObjects();
};
