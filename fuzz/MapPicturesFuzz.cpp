// libFuzzer target: the map reader with a small picture set loaded, so that picture look-ups,
// placeholders, quarvex-map check's list (the level's rules over what was read, named and placed
// by where the reader found each object) and the drawing of what was read are fuzzed too. Every
// other picture the tables name is left out, so both found and missing pictures occur.
#include "CRoundTrip.h"
#include "catalogue/CImageTables.h"
#include "view/CMapRenderer.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

std::vector<std::string> TablePaths()
{
    std::vector<std::string> paths;
    for (std::string_view name : CImageTables::BackgroundObjects())
        paths.push_back(std::string(CImageTables::kBackgroundObjectFolder) + std::string(name) + ".bmp");
    for (std::string_view name : CImageTables::Goodies())
        paths.push_back(std::string(CImageTables::kGoodieFolder) + std::string(name) + ".bmp");
    for (const CImageTables::SEnemy& e : CImageTables::Enemies())
        paths.push_back(std::string(CImageTables::kEnemyFolder) + std::string(e.strFolder) + "/" +
                        std::string(e.strFile) + ".bmp");
    for (const CImageTables::SFixedPicture& f : CImageTables::FixedPictures())
        paths.push_back(std::string(f.strPath));
    return paths;
}

// Writes every other picture into a scratch game folder, with a background, and loads them.
const CImageStore& Store()
{
    static QTemporaryDir dir;
    static CImageStore store = [] {
        CImageStore s{QDir(dir.path())};
        const std::vector<std::string> paths = TablePaths();
        for (size_t i = 0; i < paths.size(); i += 2) {
            const QString file = QDir(dir.path()).filePath(QString::fromStdString(paths[i]));
            QDir().mkpath(QFileInfo(file).path());
            QImage image(8 + static_cast<int>(i % 40), 6 + static_cast<int>(i % 30), QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            if (!image.save(file, "BMP") || s.AddImage(paths[i]) < 0)
                std::abort();
        }
        const QString background = QDir(dir.path()).filePath("images/game/backgrounds/nebula.bmp");
        QDir().mkpath(QFileInfo(background).path());
        QImage(800, 360, QImage::Format_RGB32).save(background, "BMP");
        return s;
    }();
    return store;
}

// Draws the first tiles as the view would, numbers aside (they need fonts).
void Draw(const CGameMap& map, const CImageStore& store)
{
    static QImage image(200, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    CMapRenderer renderer(map, store);
    renderer.SetOptions({true, false});
    renderer.Draw(painter, image.rect(), CGameMap::kTileWidth);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CImageStore& store = Store();
    CGameMap map;
    if (!CRoundTrip::Read(pData, nSize, store, map, true))
        return 0;
    Draw(map, store);
    CRoundTrip::Check(map, store);
    return 0;
}
