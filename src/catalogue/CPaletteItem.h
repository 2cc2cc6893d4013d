#pragma once

#include <string>

// One entry of the object palette: a picture path ("images/game/...") and its label.
struct CPaletteItem {
    std::string m_strPath;
    std::string m_strLabel;

    bool operator==(const CPaletteItem&) const = default;
};
