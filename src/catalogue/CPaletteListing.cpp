#include "CPaletteListing.h"

#include "CImageStore.h"
#include "CImageTables.h"

#include <algorithm>

namespace {

std::vector<std::string> ListFiles(const QDir& dirGame, std::string_view folder, const char* pattern)
{
    QDir dir(dirGame.filePath(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size()))));
    std::vector<std::string> names;
    if (!dir.exists())
        return names;
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        names.push_back(name.toLocal8Bit().toStdString());
    return names;
}

void AppendFolder(std::vector<CPaletteItem>& items, std::string_view folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        items.push_back({std::string(folder) + name, CPaletteListing::Label(name)});
}

// The picture an enemy folder stands for: the file the enemy table names when the folder holds
// it (objects read from a map find their picture by that path), else the first one listed.
std::string EnemyPicture(const std::string& folder, const std::vector<std::string>& names)
{
    for (const CImageTables::SEnemy& e : CImageTables::Enemies()) {
        if (e.strFolder != folder)
            continue;
        const std::string named = std::string(e.strFile) + ".bmp";
        if (std::find(names.begin(), names.end(), named) != names.end())
            return named;
    }
    return names.front();
}

void AppendEnemies(std::vector<CPaletteItem>& items, const QDir& dirGame)
{
    const QString root = QString::fromUtf8(CImageTables::kEnemyFolder.data());
    QDir dir(dirGame.filePath(root));
    if (!dir.exists())
        return;
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const std::string folder = entry.toLocal8Bit().toStdString();
        const std::string sub = std::string(CImageTables::kEnemyFolder) + folder + "/";
        const std::vector<std::string> names = ListFiles(dirGame, sub, "*.bmp");
        if (names.empty())
            continue; // a folder without pictures offers nothing to place
        const std::string file = EnemyPicture(folder, names);
        items.push_back({sub + file, CPaletteListing::Label(file)});
    }
}

} // namespace

std::vector<CPaletteItem> CPaletteListing::List(const QDir& dirGame)
{
    std::vector<CPaletteItem> items;
    // Without background objects or goodies the palette stops where the listing found none.
    const auto backgrounds = ListFiles(dirGame, CImageTables::kBackgroundObjectFolder, "*.bmp");
    if (backgrounds.empty())
        return items;
    AppendFolder(items, CImageTables::kBackgroundObjectFolder, backgrounds);
    const auto goodies = ListFiles(dirGame, CImageTables::kGoodieFolder, "*.bmp");
    if (goodies.empty())
        return items;
    AppendFolder(items, CImageTables::kGoodieFolder, goodies);
    AppendEnemies(items, dirGame);
    for (const CImageTables::SFixedPicture& f : CImageTables::FixedPictures())
        items.push_back({std::string(f.strPath), std::string(f.strLabel)});
    return items;
}

bool CPaletteListing::Load(const QDir& dirGame, CImageStore& store, std::vector<CPaletteItem>& items,
                           std::string* pError)
{
    items = List(dirGame);
    for (const CPaletteItem& item : items) {
        if (store.AddImage(item.m_strPath) < 0) {
            if (pError)
                *pError = store.LastError();
            return false;
        }
    }
    return true;
}

std::vector<std::string> CPaletteListing::ListBackgrounds(const QDir& dirGame)
{
    return ListFiles(dirGame, CImageTables::kBackgroundFolder, "*.bmp");
}

std::string CPaletteListing::Label(const std::string& strFileName)
{
    return strFileName.substr(0, strFileName.find('.'));
}
