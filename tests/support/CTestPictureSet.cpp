/*
 * Writes one-colour BMP files into a temporary folder that goes with the object, at the paths
 * CImageTables names. AddFullSet calls Add for each table entry; Add's assertions return from Add
 * alone, so a failure is recorded and the remaining pictures are still tried.
 */
#include "CTestPictureSet.h"

#include "catalogue/CImageTables.h"

#include <QImage>

#include <gtest/gtest.h>

CTestPictureSet::CTestPictureSet()
{
    // EXPECT, since the ASSERT macros return a void expression, which a constructor may not.
    EXPECT_TRUE(m_dir.isValid());
}

void CTestPictureSet::Add(const std::string& strPath, QSize size, unsigned nRgb)
{
    const QString file = QString::fromStdString(Path(strPath));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QImage image(size, QImage::Format_RGB32);
    // fromRgb ignores the alpha byte, so 0x336699 gives an opaque colour.
    image.fill(QColor::fromRgb(nRgb));
    ASSERT_TRUE(image.save(file, "BMP")) << strPath;
}

void CTestPictureSet::AddFullSet()
{
    std::string folder(CImageTables::kBackgroundObjectFolder);
    for (std::string_view name : CImageTables::BackgroundObjects())
        Add(folder + std::string(name) + ".bmp", QSize(20, 10));
    folder = CImageTables::kGoodieFolder;
    for (std::string_view name : CImageTables::Goodies())
        Add(folder + std::string(name) + ".bmp", QSize(8, 8));
    for (const CImageTables::SEnemy& e : CImageTables::Enemies())
        Add(std::string(CImageTables::kEnemyFolder) + std::string(e.strFolder) + "/" + std::string(e.strFile) + ".bmp",
            QSize(64, 32));
    for (const CImageTables::SFixedPicture& f : CImageTables::FixedPictures())
        Add(std::string(f.strPath), QSize(40, 20));
    Add("images/game/backgrounds/nebula.bmp", QSize(800, 360), 0x101040);
}

std::string CTestPictureSet::Path(const std::string& strRelative) const
{
    return QDir(m_dir.path()).filePath(QString::fromStdString(strRelative)).toStdString();
}
