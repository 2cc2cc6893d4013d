/*
 * Builds small game folders on disk and checks which pictures the palette lists, in what order and
 * under which labels. A listing goes through background objects, goodies, one picture for each
 * enemy folder and then the eight fixed pictures; Load puts the same items into an image store,
 * index for index. The fixture makes a full folder that the tests then change, while the plain
 * tests start from an empty one. The last test takes QDir's own listing as its measure.
 */
#include "catalogue/CImageStore.h"
#include "catalogue/CPaletteListing.h"
#include "support/CTestPictureSet.h"

#include <gtest/gtest.h>

namespace {

// Keeps the items' order, so comparing the labels checks the order as well.
std::vector<std::string> Labels(const std::vector<CPaletteItem>& items)
{
    std::vector<std::string> labels;
    for (const CPaletteItem& i : items)
        labels.push_back(i.m_strLabel);
    return labels;
}

// The labels in palette order, after the items found in folders. The gate's is "hyperspace"
// although its file is hyperspace_gate.bmp, so these labels are not simply cut from the file
// names.
const std::vector<std::string> kFixedLabels = {"standard_door", "rusty_door", "alien_door", "key_a",
                                               "key_b",         "key_c",      "hyperspace", "launcher"};

// A small game folder: two background objects, one goodie, three enemy folders.
class PaletteFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The files are added out of name order, r_space006 before l_space006 and b before a, so
        // the order expected below has to come from sorting.
        set.Add("images/game/background_objects/r_space006.bmp");
        set.Add("images/game/background_objects/l_space006.bmp");
        set.Add("images/game/background_objects/odd.name.bmp");
        set.Add("images/game/goodies/goodie_laser.bmp");
        set.Add("images/game/enemies/pirate_atomizer_top/atomizer_top.bmp");
        // The table names alien_plasma_sac001; 000 is listed first but is not the one.
        set.Add("images/game/enemies/alien_plasma_sac/alien_plasma_sac000.bmp");
        set.Add("images/game/enemies/alien_plasma_sac/alien_plasma_sac001.bmp", QSize(30, 20));
        set.Add("images/game/enemies/new_enemy/b.bmp");
        set.Add("images/game/enemies/new_enemy/a.bmp");
        // An enemy folder without a picture, which must give no item.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(set.Path("images/game/enemies/empty_folder"))));
        for (const char* p :
             {"standard_door", "rusty_door", "alien_door", "key_a", "key_b", "key_c", "hyperspace_gate", "launcher"})
            set.Add(std::string("images/game/") + p + ".bmp");
    }
    // GoogleTest makes a new fixture object for each test, so files that one test removes or adds
    // are not seen by the next.
    CTestPictureSet set;
};

} // namespace

TEST_F(PaletteFixture, ListsFoldersInPaletteOrder)
{
    const auto items = CPaletteListing::List(set.Dir());
    // Enemies are sorted by folder and labelled by file: "a" comes from new_enemy and so stands
    // before atomizer_top from pirate_atomizer_top. For a folder that no table names, the first
    // file by name is taken.
    std::vector<std::string> expected = {"l_space006",          "odd", "r_space006",  "goodie_laser",
                                         "alien_plasma_sac001", "a",   "atomizer_top"};
    expected.insert(expected.end(), kFixedLabels.begin(), kFixedLabels.end());
    EXPECT_EQ(Labels(items), expected);
    // The label stops at the first dot, giving "odd", but the path keeps the full name, as it is
    // needed to load the file.
    EXPECT_EQ(items[1].m_strPath, "images/game/background_objects/odd.name.bmp");
    EXPECT_EQ(items[4].m_strPath, "images/game/enemies/alien_plasma_sac/alien_plasma_sac001.bmp");
    EXPECT_EQ(items[5].m_strPath, "images/game/enemies/new_enemy/a.bmp");
    EXPECT_EQ(items.back().m_strPath, "images/game/launcher.bmp");
}

TEST_F(PaletteFixture, LoadFillsTheStoreInItemOrder)
{
    CImageStore store(set.Dir());
    std::vector<CPaletteItem> items;
    std::string error;
    ASSERT_TRUE(CPaletteListing::Load(set.Dir(), store, items, &error)) << error;
    // The counts must agree before the loop compares entry by entry. Item i then has image index
    // i, so one number serves for both.
    ASSERT_EQ(store.GetCount(), static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(store.GetImagePath(static_cast<int>(i)), items[i].m_strPath);
    // Index 4 is alien_plasma_sac001, after three background objects and a goodie; 30 is the width
    // it was given in SetUp.
    EXPECT_EQ(store.GetImageWidth(4), 30);
}

TEST_F(PaletteFixture, MissingFixedPictureIsAnErrorNamingIt)
{
    // Just this one file is taken away, so the error has to come from it.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(set.Path("images/game/launcher.bmp"))));
    CImageStore store(set.Dir());
    std::vector<CPaletteItem> items;
    std::string error;
    EXPECT_FALSE(CPaletteListing::Load(set.Dir(), store, items, &error));
    EXPECT_NE(error.find("images/game/launcher.bmp"), std::string::npos) << error;
}

TEST(PaletteListing, StopsWhereBackgroundObjectsOrGoodiesAreMissing)
{
    CTestPictureSet set;
    set.Add("images/game/goodies/goodie_laser.bmp");
    set.Add("images/game/launcher.bmp");
    // Without background objects the list ends at once, although a goodie and the launcher are
    // there.
    EXPECT_TRUE(CPaletteListing::List(set.Dir()).empty());
    set.Add("images/game/background_objects/brick.bmp");
    // Now the goodies folder remains but is empty. The listing stops there and keeps what it had,
    // so brick is listed and the launcher is not.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(set.Path("images/game/goodies/goodie_laser.bmp"))));
    EXPECT_EQ(Labels(CPaletteListing::List(set.Dir())), std::vector<std::string>{"brick"});
}

TEST(PaletteListing, BackgroundsAndLabels)
{
    CTestPictureSet set;
    set.Add("images/game/backgrounds/nebula.bmp");
    set.Add("images/game/backgrounds/deep.space.bmp");
    set.Add("images/game/backgrounds/notes.txt");
    // Backgrounds are given as sorted file names with their suffix and without a folder; notes.txt
    // is passed over.
    EXPECT_EQ(CPaletteListing::ListBackgrounds(set.Dir()), (std::vector<std::string>{"deep.space.bmp", "nebula.bmp"}));
    EXPECT_EQ(CPaletteListing::Label("deep.space.bmp"), "deep");
    EXPECT_EQ(CPaletteListing::Label("noext"), "noext");
    // The temporary set lives until the end of the full expression, so its folder is still there
    // during the call. A missing backgrounds folder gives an empty list, not an error.
    EXPECT_TRUE(CPaletteListing::ListBackgrounds(CTestPictureSet().Dir()).empty());
}

// The palette lists its folders as QDir would, with the name filter "*.bmp" and QDir::Files or
// QDir::Dirs: hidden entries left out, the suffix in any case, links followed, sorted by name.
TEST_F(PaletteFixture, ListsExactlyWhatQDirWouldList)
{
    const std::string folder = "images/game/background_objects/";
    set.Add(folder + "Upper.BMP");
    set.Add(folder + "zeta.Bmp");
    set.Add(folder + ".hidden.bmp");
    set.Add(folder + "notes.txt");
    // A folder whose name fits the filter; QDir::Files leaves it out.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(set.Path(folder + "folder.bmp"))));
    ASSERT_TRUE(QFile::link(QString::fromStdString(set.Path(folder + "odd.name.bmp")),
                            QString::fromStdString(set.Path(folder + "linked.bmp"))));
    // The target, gone.bmp, does not exist. QDir leaves out such a broken link unless QDir::System
    // is given, whereas linked.bmp above counts as a file.
    ASSERT_TRUE(QFile::link(QString::fromStdString(set.Path(folder + "gone.bmp")),
                            QString::fromStdString(set.Path(folder + "dangling.bmp"))));
    set.Add("images/game/enemies/a_file_not_a_folder.bmp");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(set.Path("images/game/enemies/.hidden_enemy"))));
    set.Add("images/game/enemies/.hidden_enemy/x.bmp");

    std::vector<std::string> expected;
    const QDir objects(QString::fromStdString(set.Path(folder)));
    // QDir's name filters ignore case by default, so Upper.BMP and zeta.Bmp are expected too.
    for (const QString& name : objects.entryList({"*.bmp"}, QDir::Files, QDir::Name))
        expected.push_back(folder + name.toStdString());
    expected.push_back("images/game/goodies/goodie_laser.bmp");
    const QDir enemies(QString::fromStdString(set.Path("images/game/enemies/")));
    for (const QString& name : enemies.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QStringList files = QDir(enemies.filePath(name)).entryList({"*.bmp"}, QDir::Files, QDir::Name);
        // A folder without pictures adds nothing. For alien_plasma_sac the last file is expected,
        // since the table names 001 and not 000.
        if (!files.isEmpty())
            expected.push_back("images/game/enemies/" + name.toStdString() + "/" +
                               (name == "alien_plasma_sac" ? files.back() : files.front()).toStdString());
    }
    std::vector<std::string> listed;
    for (const CPaletteItem& item : CPaletteListing::List(set.Dir()))
        listed.push_back(item.m_strPath);
    // Cuts off the eight fixed pictures at the end, which the folders read above do not account
    // for: 18 items become 10.
    listed.resize(listed.size() - kFixedLabels.size());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(listed.size(), 10u); // 6 background objects (one a link), a goodie, three enemies
}
