#include "catalogue/CImageStore.h"
#include "support/CTestPictureSet.h"

#include <gtest/gtest.h>

TEST(ImageStore, IndexesCountFromZeroAndFindTakesTheFirst)
{
    CTestPictureSet set;
    set.Add("images/game/key_a.bmp", QSize(32, 16));
    set.Add("images/game/key_b.bmp", QSize(8, 9));
    CImageStore store(set.Dir());
    EXPECT_EQ(store.FindImage("images/game/key_a.bmp"), -1);
    EXPECT_EQ(store.AddImage("images/game/key_a.bmp"), 0);
    EXPECT_EQ(store.AddImage("images/game/key_b.bmp"), 1);
    EXPECT_EQ(store.AddImage("images/game/key_a.bmp"), 2);
    EXPECT_EQ(store.FindImage("images/game/key_a.bmp"), 0);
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
        EXPECT_EQ(copy.GetImageBitmap(0).cacheKey(), store.GetImageBitmap(0).cacheKey());
    }
    EXPECT_EQ(store.GetImageBitmap(0).pixel(2, 2), qRgb(255, 0, 0));
}
