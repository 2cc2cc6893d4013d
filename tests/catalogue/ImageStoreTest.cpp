/*
 * Exercises the store that turns picture paths into indexes and hands back path, size and pixels
 * by index. Each test fills a picture folder of its own first and then opens a store on it,
 * because AddImage reads the file when called. Failure is told by an index of -1 and a text in
 * LastError, and the getters accept that index.
 */
#include "catalogue/CImageStore.h"
#include "support/CTestPictureSet.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ImageStore, IndexesCountFromZeroAndFindTakesTheFirst)
{
    CTestPictureSet set;
    set.Add("images/game/key_a.bmp", QSize(32, 16));
    set.Add("images/game/key_b.bmp", QSize(8, 9));
    CImageStore store(set.Dir());
    // The file exists on disk, but a path is found only after it has been added.
    EXPECT_EQ(store.FindImage("images/game/key_a.bmp"), -1);
    EXPECT_EQ(store.AddImage("images/game/key_a.bmp"), 0);
    EXPECT_EQ(store.AddImage("images/game/key_b.bmp"), 1);
    // Adding a path again is not merged with the first: it takes a new index, 2, while FindImage
    // goes on giving 0.
    EXPECT_EQ(store.AddImage("images/game/key_a.bmp"), 2);
    EXPECT_EQ(store.FindImage("images/game/key_a.bmp"), 0);
    // Paths are compared with case, whatever the file system does.
    EXPECT_EQ(store.FindImage("images/game/KEY_A.bmp"), -1);
    EXPECT_EQ(store.GetImagePath(1), "images/game/key_b.bmp");
    EXPECT_EQ(store.GetImageWidth(0), 32);
    EXPECT_EQ(store.GetImageHeight(1), 9);
    EXPECT_EQ(store.GetImageBitmap(1).format(), QImage::Format_RGB32);
}

TEST(ImageStore, FailedLoadNamesTheFileAndAddsNothing)
{
    CTestPictureSet set;
    CImageStore store(set.Dir());
    EXPECT_EQ(store.AddImage("images/game/launcher.bmp"), -1);
    EXPECT_NE(store.LastError().find("images/game/launcher.bmp"), std::string::npos);
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.FindImage("images/game/launcher.bmp"), -1);
}

TEST(ImageStore, OutOfRangeIndexesGiveNothing)
{
    // A store without pictures, so that index 0 is out of range as well.
    const CImageStore store;
    for (int i : {-1, 0, 5}) {
        EXPECT_TRUE(store.GetImageBitmap(i).isNull());
        EXPECT_EQ(store.GetImageWidth(i), 0);
        EXPECT_TRUE(store.GetImagePath(i).empty());
    }
}

TEST(ImageStore, CopyOutlivesNothingAndSharesPictures)
{
    CTestPictureSet set;
    set.Add("images/game/key_c.bmp", QSize(5, 6), 0xff0000);
    CImageStore store(set.Dir());
    ASSERT_EQ(store.AddImage("images/game/key_c.bmp"), 0);
    {
        CImageStore copy = store;
        // Equal cache keys mean that both QImages share one block of pixels, so copying a store
        // does not copy its pictures.
        EXPECT_EQ(copy.GetImageBitmap(0).cacheKey(), store.GetImageBitmap(0).cacheKey());
    }
    // Read after the copy is gone, to show that its end leaves the shared pixels alive.
    EXPECT_EQ(store.GetImageBitmap(0).pixel(2, 2), qRgb(255, 0, 0));
}

// quarvex-map reads only the pictures' headers: the same indexes, sizes and reasons for a picture
// that cannot be read as a store of whole pictures, but no pixels.
TEST(ImageStore, SizesOnlyGivesWhatTheWholePicturesGive)
{
    CTestPictureSet set;
    set.Add("images/game/key_a.bmp", QSize(32, 16));
    set.Add("images/game/key_b.bmp", QSize(1, 200));
    // The QFile closes when the lambda returns, so the bytes are on disk before a store reads
    // them.
    const auto write = [&set](const std::string& path, const QByteArray& bytes) {
        QFile file(QString::fromStdString(set.Path(path)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    QFile whole(QString::fromStdString(set.Path("images/game/key_a.bmp")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // In a BMP the width takes the four bytes from offset 18, so a cut after 20 bytes goes through
    // the middle of it.
    write("images/game/header_cut.bmp", whole.read(20));
    write("images/game/empty.bmp", {});
    write("images/game/text.bmp", "not a picture\n");
    // A folder with a picture's name exists but cannot be read as a file.
    ASSERT_TRUE(set.Dir().mkpath("images/game/folder.bmp"));
    CImageStore pictures(set.Dir());
    CImageStore sizes(set.Dir(), CImageStore::ELoad::SizesOnly);
    for (const char* path :
         {"images/game/key_a.bmp", "images/game/missing.bmp", "images/game/header_cut.bmp", "images/game/key_b.bmp",
          "images/game/empty.bmp", "images/game/text.bmp", "images/game/folder.bmp", "images/game/key_a.bmp"}) {
        // For an unreadable picture this is -1, and the size checks below then compare the zeros
        // that both stores give for it.
        const int nIndex = pictures.AddImage(path);
        EXPECT_EQ(sizes.AddImage(path), nIndex) << path;
        EXPECT_EQ(sizes.LastError(), pictures.LastError()) << path;
        EXPECT_EQ(sizes.GetImageWidth(nIndex), pictures.GetImageWidth(nIndex)) << path;
        EXPECT_EQ(sizes.GetImageHeight(nIndex), pictures.GetImageHeight(nIndex)) << path;
        EXPECT_TRUE(sizes.GetImageBitmap(nIndex).isNull()) << path;
    }
    // Five of the eight paths fail and leave no gap: key_a, key_b and the second key_a get 0, 1
    // and 2, so index 2 is 32 wide again.
    EXPECT_EQ(sizes.GetCount(), 3);
    EXPECT_EQ(sizes.GetImageWidth(2), 32);
}
