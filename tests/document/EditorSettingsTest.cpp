// The editor's preferences as the settings store keeps them, and the values each box refuses.
#include "document/CEditorSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A settings store of its own, in a scratch folder, for the whole test.
class EditorSettings : public testing::Test {
protected:
    // Sends the settings store to the scratch folder before each test body runs.
    // CEditorSettings::Load and Save take no store as an argument, so the redirection has to be in
    // place before either is called.
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        QCoreApplication::setOrganizationName("QuarvexEditorTests");
        QCoreApplication::setApplicationName("EditorSettingsTest");
        // setPath does not affect QSettings objects that already exist, so this loop has to run
        // before the first store is made on the line after it.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_store.path());
        // On platforms where Qt ignores a path set for the native format, the store outlives the
        // scratch folder. Emptying it here keeps one test's values from showing up in the next.
        QSettings().clear();
    }

    // GoogleTest makes a new fixture object for each test, so each gets a new folder, which is
    // removed when that object is destroyed.
    QTemporaryDir m_store;
};

// One text a box must refuse, with the exact reason expected. The reader is a plain function
// pointer, so one table can hold cases for all three static readers.
struct SRefusal {
    bool (*read)(const QString&, int&, QString&);
    const char* pszText;
    const char* pszWhy;
};

} // namespace

// With no key stored, the waits read as 3 and 30 seconds, kept in milliseconds, and both grid
// steps as 0. The test of unusable values below expects these same numbers, so a changed default
// must be changed in both.
TEST_F(EditorSettings, AnEmptyStoreReadsAsTheEditorsWayBeforeThereWerePreferences)
{
    const CEditorSettings s = CEditorSettings::Load();
    EXPECT_EQ(s.m_strGameFolder, "");
    EXPECT_EQ(s.m_nIdleMilliseconds, 3000);
    EXPECT_EQ(s.m_nMaxMilliseconds, 30000);
    EXPECT_EQ(s.m_nGridStep, 0);
    EXPECT_EQ(s.m_nCustomGridStep, 0);
    EXPECT_FALSE(s.m_bPlainClickReplaces);
}

// Checks Save against the raw keys first, then Load against the same store. Checking the key names
// directly matters: if Save and Load were renamed together they would still agree with each other,
// but would lose what users have already stored.
TEST_F(EditorSettings, WhatIsSavedIsReadBackUnderTheKeysTheEditorAlreadyUses)
{
    QTemporaryDir game;
    CEditorSettings s;
    // The needless "/./" at the end shows that the folder is tidied on its way to the store: both
    // the stored text and the one read back must be the plain absolute path.
    s.m_strGameFolder = game.path() + "/./";
    s.m_nIdleMilliseconds = 7000;
    s.m_nMaxMilliseconds = 90000;
    s.m_bPlainClickReplaces = true;
    s.Save();
    QSettings().sync();
    const QSettings store;
    EXPECT_EQ(store.value("Settings/GameFolder").toString(), QDir(game.path()).absolutePath());
    EXPECT_EQ(store.value("Recovery/IdleMilliseconds").toInt(), 7000);
    EXPECT_EQ(store.value("Recovery/MaxMilliseconds").toInt(), 90000);
    EXPECT_TRUE(store.value("Selection/PlainClickReplaces").toBool());
    // The grid is View > Grid's to write, with its last step beside it.
    EXPECT_FALSE(store.contains("View/GridStep"));

    // Save leaves the grid keys alone, so the test writes them itself, in the place of the menu.
    // Load must still pick them up.
    QSettings().setValue("View/GridStep", 15);
    QSettings().setValue("View/GridCustomStep", 15);
    const CEditorSettings read = CEditorSettings::Load();
    EXPECT_EQ(read.m_strGameFolder, QDir(game.path()).absolutePath());
    EXPECT_EQ(read.m_nIdleMilliseconds, 7000);
    EXPECT_EQ(read.m_nMaxMilliseconds, 90000);
    EXPECT_EQ(read.m_nGridStep, 15);
    EXPECT_EQ(read.m_nCustomGridStep, 15);
    EXPECT_TRUE(read.m_bPlainClickReplaces);
}

// Covers a text that is no number, a negative wait and a step of 400, above the 360 that
// ReadGridStep allows. Load must not fail or pass such values on, since a store can be edited by
// hand.
TEST_F(EditorSettings, StoredValuesNoPartCanUseReadAsTheirDefaults)
{
    QSettings store;
    store.setValue("Recovery/IdleMilliseconds", "soon");
    store.setValue("Recovery/MaxMilliseconds", -5);
    store.setValue("View/GridStep", 400);
    store.setValue("View/GridCustomStep", 0);
    const CEditorSettings s = CEditorSettings::Load();
    EXPECT_EQ(s.m_nIdleMilliseconds, 3000);
    EXPECT_EQ(s.m_nMaxMilliseconds, 30000);
    EXPECT_EQ(s.m_nGridStep, 0);
    EXPECT_EQ(s.m_nCustomGridStep, 0);
}

// A whole number outside the range is repeated in the reason, while anything else gets the general
// sentence. The twenty-digit wait is too large for an int, so it counts as no number at all
// instead of being quoted back.
TEST_F(EditorSettings, EachBoxRefusesWhatItCannotKeepAndSaysWhy)
{
    const SRefusal cases[] = {
        {CEditorSettings::ReadGridStep, "0",
         "A step of 0 pixels is not possible: the step must be from 1 to 360 pixels, no more than a tile's "
         "height."},
        {CEditorSettings::ReadGridStep, "361",
         "A step of 361 pixels is not possible: the step must be from 1 to 360 pixels, no more than a "
         "tile's height."},
        {CEditorSettings::ReadGridStep, "-20",
         "A step of -20 pixels is not possible: the step must be from 1 to 360 pixels, no more than a "
         "tile's height."},
        {CEditorSettings::ReadGridStep, "abc", "The step must be a whole number of pixels, from 1 to 360."},
        {CEditorSettings::ReadGridStep, "", "The step must be a whole number of pixels, from 1 to 360."},
        {CEditorSettings::ReadGridStep, "2.5", "The step must be a whole number of pixels, from 1 to 360."},
        {CEditorSettings::ReadIdleSeconds, "0",
         "A wait of 0 seconds is not possible: it must be from 1 to 600 seconds."},
        {CEditorSettings::ReadIdleSeconds, "601",
         "A wait of 601 seconds is not possible: it must be from 1 to 600 seconds."},
        {CEditorSettings::ReadIdleSeconds, "three", "The wait must be a whole number of seconds, from 1 to 600."},
        {CEditorSettings::ReadIdleSeconds, "", "The wait must be a whole number of seconds, from 1 to 600."},
        {CEditorSettings::ReadIdleSeconds, "99999999999999999999",
         "The wait must be a whole number of seconds, from 1 to 600."},
        {CEditorSettings::ReadMaxSeconds, "0",
         "0 seconds between copies is not possible: it must be from 1 to 3600 seconds."},
        {CEditorSettings::ReadMaxSeconds, "3601",
         "3601 seconds between copies is not possible: it must be from 1 to 3600 seconds."},
        {CEditorSettings::ReadMaxSeconds, "1e3",
         "The time between copies must be a whole number of seconds, from 1 to 3600."},
    };
    for (const SRefusal& c : cases) {
        // 77 is a marker: a refused text must leave the caller's number as it was, so a reader may
        // write it only after the text has passed each check.
        int n = 77;
        QString why;
        EXPECT_FALSE(c.read(c.pszText, n, why)) << c.pszText;
        EXPECT_EQ(why, c.pszWhy) << c.pszText;
        EXPECT_EQ(n, 77) << c.pszText;
    }
}

// The lowest and highest values are accepted, and spaces around the number are ignored. The two
// waits are typed in seconds but returned in milliseconds, so "600" gives 600 * 1000 = 600000.
TEST_F(EditorSettings, TheEdgesOfEachRangeAreKept)
{
    const struct {
        bool (*read)(const QString&, int&, QString&);
        const char* pszText;
        int nValue;
    } cases[] = {
        {&CEditorSettings::ReadGridStep, "1", 1},       {&CEditorSettings::ReadGridStep, " 360 ", 360},
        {&CEditorSettings::ReadIdleSeconds, "1", 1000}, {&CEditorSettings::ReadIdleSeconds, "600", 600000},
        {&CEditorSettings::ReadMaxSeconds, "1", 1000},  {&CEditorSettings::ReadMaxSeconds, "3600", 3600000},
    };
    for (const auto& c : cases) {
        int n = 0;
        QString why;
        EXPECT_TRUE(c.read(c.pszText, n, why)) << c.pszText << ": " << why.toStdString();
        EXPECT_EQ(n, c.nValue) << c.pszText;
    }
}

// Both arguments are milliseconds, the wait after the last edit first. 10000 is less than 20000
// and is refused, with the wait shown as 20 seconds; equal values pass.
TEST_F(EditorSettings, TheLongestWaitCannotUndercutTheWaitAfterTheLastEdit)
{
    EXPECT_EQ(CEditorSettings::IntervalsProblem(20000, 10000),
              "The time between copies cannot be shorter than the wait after the last edit (20 seconds).");
    EXPECT_EQ(CEditorSettings::IntervalsProblem(20000, 20000), "");
    // Only the order of the two counts here: 20 and 200 milliseconds are far below the one second
    // the boxes accept, and still give no problem.
    EXPECT_EQ(CEditorSettings::IntervalsProblem(20, 200), "");
}

// The checks go from blank text, to a folder that is not there, to one without images/game/ inside
// it. An empty reason means the folder is accepted.
TEST_F(EditorSettings, OnlyAFolderHoldingImagesGameIsAGameFolder)
{
    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    ASSERT_TRUE(dir.mkpath("game/images/game"));
    ASSERT_TRUE(dir.mkpath("empty"));
    // A path that exists but is a file must get the same reason as a missing one, so a test for
    // mere existence would not be enough.
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString empty = dir.filePath("empty");
    const QString missing = dir.filePath("missing");
    // The case of game/images is a folder chosen one level too deep: the search starts below it,
    // so it would have to hold images/game/ itself to be accepted.
    const struct {
        QString strFolder;
        QString strWhy;
    } cases[] = {
        {"", "Name the game folder: the folder that holds images/game/."},
        {"   ", "Name the game folder: the folder that holds images/game/."},
        {missing, "There is no folder " + missing + "."},
        {file.fileName(), "There is no folder " + file.fileName() + "."},
        {empty, empty + " holds no images/game/: the game folder is the one that holds the game's pictures."},
        {dir.filePath("game/images"), dir.filePath("game/images") +
                                          " holds no images/game/: the game folder is the one that holds the game's "
                                          "pictures."},
        {dir.filePath("game"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEditorSettings::GameFolderProblem(c.strFolder), c.strWhy) << c.strFolder.toStdString();
}
