#pragma once

#include "CPaletteItem.h"

#include <QDir>

#include <string>
#include <vector>

class CImageStore;

// Lists the object pictures of a game folder in palette order: background objects, goodies,
// one picture per enemy folder, then the eight single pictures. Folder listings are sorted by
// name, so the order is stable.
class CPaletteListing {
public:
    static std::vector<CPaletteItem> List(const QDir& dirGame);
    // Loads every listed picture into the store, in order, so that store indexes equal item
    // indexes. Stops at the first picture that cannot be loaded and names it in *pError.
    static bool Load(const QDir& dirGame, CImageStore& store, std::vector<CPaletteItem>& items, std::string* pError);
    // The background picture files ("name.bmp") in listing order.
    static std::vector<std::string> ListBackgrounds(const QDir& dirGame);
    // A file name up to its first '.'.
    static std::string Label(const std::string& strFileName);
};
