/*
 * Builds the fixture the benchmarks share: placeholder BMP files in a temporary folder, an image
 * store loaded from them, and maps whose layout depends only on the object count. Construction
 * writes the pictures first, because the load that follows works from that folder. MakeMap then
 * takes its objects from the loaded store, and MakeText serialises such a map in memory. A failed
 * picture save, palette load or map write aborts the process, so no benchmark runs on a partial
 * fixture.
 */
#include "CBenchGame.h"

#include "catalogue/CImageTables.h"
#include "catalogue/CObjectPictures.h"
#include "catalogue/CPaletteListing.h"
#include "model/CMapUtility.h"

#include <QBuffer>
#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void WritePicture(const QDir& dir, const std::string& path, QSize size, QColor colour)
{
    const QString file = dir.filePath(QString::fromStdString(path));
    dir.mkpath(QFileInfo(file).path());
    QImage image(size, QImage::Format_RGB888); // 24-bit, as the game's files
    image.fill(colour);
    if (!image.save(file, "BMP"))
        std::abort();
}

} // namespace

CBenchGame& CBenchGame::Get()
{
    static CBenchGame game;
    return game;
}

// m_dir is built from m_tmp's path, so m_tmp must stay declared before it.
CBenchGame::CBenchGame() : m_dir(m_tmp.path())
{
    WritePictures();
    m_pStore = std::make_unique<CImageStore>(m_dir);
    std::vector<CPaletteItem> items;
    if (!CPaletteListing::Load(m_dir, *m_pStore, items, nullptr))
        std::abort();
}

void CBenchGame::WritePictures()
{
    int i = 0;
    // The counter runs on across all the tables, so neighbouring pictures differ in size: the
    // first is 61 x 77, the second 25 x 57. The remainder of 73 keeps each side within 24 to 96.
    const auto size = [&i] {
        ++i;
        return QSize(24 + (i * 37) % 73, 24 + (i * 53) % 73);
    };
    for (std::string_view name : CImageTables::BackgroundObjects())
        WritePicture(m_dir, std::string(CImageTables::kBackgroundObjectFolder) + std::string(name) + ".bmp", size(),
                     Qt::darkGreen);
    for (std::string_view name : CImageTables::Goodies())
        WritePicture(m_dir, std::string(CImageTables::kGoodieFolder) + std::string(name) + ".bmp", size(), Qt::yellow);
    for (const CImageTables::SEnemy& e : CImageTables::Enemies())
        WritePicture(m_dir,
                     std::string(CImageTables::kEnemyFolder) + std::string(e.strFolder) + "/" + std::string(e.strFile) +
                         ".bmp",
                     size(), Qt::red);
    for (const CImageTables::SFixedPicture& f : CImageTables::FixedPictures())
        WritePicture(m_dir, std::string(f.strPath), size(), Qt::cyan);
    // MakeMap uses nebula.bmp as its background, so that name must stay in this list.
    for (const char* name : {"nebula.bmp", "starfield.bmp", "planet.bmp"})
        WritePicture(m_dir, std::string(CImageTables::kBackgroundFolder) + name, QSize(800, 360), Qt::darkBlue);
}

std::unique_ptr<CGameMap> CBenchGame::MakeMap(int nObjects) const
{
    auto pMap = std::make_unique<CGameMap>();
    pMap->m_strBackgroundName = "nebula.bmp";
    pMap->m_vecMissionInfo = {"Benchmark mission"};
    CMapUtility().SetBackground(*pMap, "nebula.bmp", "images/game/", Store());
    // Rounds up: 9 objects give 2 tiles, hence 16 objects, and 0 give none.
    const int nTiles = (nObjects + kObjectsPerTile - 1) / kObjectsPerTile;
    pMap->SetTileCount(nTiles);
    // Each picture's object, as the palette places it, made once.
    const int nPictures = Store().GetCount();
    std::vector<CGameObject> kinds;
    CObjectPictures pictures(Store());
    for (int k = 0; k < nPictures; ++k)
        kinds.push_back(pictures.NewObject(k));
    for (int t = 0; t < nTiles; ++t) {
        CTileList& list = pMap->m_vecTiles[static_cast<size_t>(t)];
        list.reserve(kObjectsPerTile);
        for (int i = 0; i < kObjectsPerTile; ++i) {
            // Stepping by 7 reaches every picture as long as their number is not a multiple of 7.
            CGameObject o = kinds[static_cast<size_t>((t * kObjectsPerTile + i) * 7 % nPictures)];
            o.m_nTile = t;
            o.m_nX = (i * 97) % 700;
            // Y counts from the top of the map, not of the tile. The offset wraps at 260, so
            // object 5 lies 5 below its tile's top, not 265.
            o.m_nY = t * CGameMap::kTileHeight + (i * 53) % 260;
            list.push_back(o);
        }
    }
    return pMap;
}

QByteArray CBenchGame::MakeText(int nObjects) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!CMapUtility().WriteMap(*MakeMap(nObjects), buffer))
        std::abort();
    return buffer.data();
}
