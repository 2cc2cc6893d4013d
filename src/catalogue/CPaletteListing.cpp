#include "CPaletteListing.h"

#include "CImageStore.h"
#include "CImageTables.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool IsPictureName(const std::string& name)
{
    constexpr std::string_view kSuffix = ".bmp";
    return name.size() >= kSuffix.size() &&
           std::equal(kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The names in a folder of the game folder, as QDir lists them (hidden ones left out, "*.bmp" in
// any case, sorted by name): either its picture files or its folders. The kind of each entry comes
// with the listing; QDir's filter asks the system about every file again, which costs more than
// the listing itself.
std::vector<std::string> ListEntries(const QDir& dirGame, std::string_view folder, bool bFolders)
{
    namespace fs = std::filesystem;
    const QString path = dirGame.filePath(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())));
    std::error_code error;
    fs::directory_iterator it(fs::path(QFile::encodeName(path).toStdString()), error);
    QStringList found;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code ignored; // an entry that cannot be looked at is not listed
        if (bFolders ? it->is_directory(ignored) : IsPictureName(name) && it->is_regular_file(ignored))
            found << QFile::decodeName(name.c_str());
    }
    found.sort();
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(found.size()));
    for (const QString& name : found)
        names.push_back(QFile::encodeName(name).toStdString());
    return names;
}

std::vector<std::string> ListFiles(const QDir& dirGame, std::string_view folder)
{
    return ListEntries(dirGame, folder, false);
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
    for (const std::string& folder : ListEntries(dirGame, CImageTables::kEnemyFolder, true)) {
        const std::string sub = std::string(CImageTables::kEnemyFolder) + folder + "/";
        const std::vector<std::string> names = ListFiles(dirGame, sub);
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
    const auto backgrounds = ListFiles(dirGame, CImageTables::kBackgroundObjectFolder);
    if (backgrounds.empty())
        return items;
    AppendFolder(items, CImageTables::kBackgroundObjectFolder, backgrounds);
    const auto goodies = ListFiles(dirGame, CImageTables::kGoodieFolder);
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
        if (store.AddImage(item.m_strPath, item.m_strLabel) < 0) {
            if (pError)
                *pError = store.LastError();
            return false;
        }
    }
    return true;
}

std::vector<std::string> CPaletteListing::ListBackgrounds(const QDir& dirGame)
{
    return ListFiles(dirGame, CImageTables::kBackgroundFolder);
}

std::string CPaletteListing::Label(const std::string& strFileName)
{
    return strFileName.substr(0, strFileName.find('.'));
}
