// The user guide's pictures, drawn by quarvex-screenshots: every picture the guide shows is made and
// shows something, and the tool makes no picture the guide has stopped showing.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SRun {
    int nExit = -1;
    QByteArray err;
};

SRun RunTool(const QString& strOut)
{
    QProcess p;
    p.start(QUARVEX_SCREENSHOTS_EXE, {"--game-dir", QUARVEX_DEMO_DIR, strOut});
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardError()};
}

// The pictures the guide shows: ![...](images/NAME.png).
QStringList PicturesTheGuideShows()
{
    QFile guide(QUARVEX_USER_GUIDE);
    EXPECT_TRUE(guide.open(QIODevice::ReadOnly)) << QUARVEX_USER_GUIDE;
    const QString text = QString::fromUtf8(guide.readAll());
    QStringList names;
    for (const auto& m : QRegularExpression(R"(!\[[^\]]*\]\(images/([^)\s]+\.png)\))").globalMatch(text))
        names << m.captured(1);
    names.removeDuplicates();
    return names;
}

class GuidePictures : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pOut = new QTemporaryDir;
        s_run = RunTool(s_pOut->path());
    }
    static void TearDownTestSuite()
    {
        delete s_pOut;
        s_pOut = nullptr;
    }

    static QTemporaryDir* s_pOut;
    static SRun s_run;
};

QTemporaryDir* GuidePictures::s_pOut = nullptr;
SRun GuidePictures::s_run;

} // namespace

TEST_F(GuidePictures, EveryPictureTheGuideShowsIsDrawnAndShowsSomething)
{
    ASSERT_EQ(s_run.nExit, 0) << s_run.err.toStdString();
    const QStringList names = PicturesTheGuideShows();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage image(QDir(s_pOut->path()).filePath(name));
        ASSERT_FALSE(image.isNull());
        if (name == "main-window.png") {
            EXPECT_EQ(image.size(), QSize(1280, 800));
        } else {
            EXPECT_GE(image.width(), 150);
            EXPECT_GE(image.height(), 80);
            EXPECT_LE(image.width(), 1280);
            EXPECT_LE(image.height(), 800);
        }
        // Text and frames on a window: many colours, dark and light; a blank or flat grab has neither.
        QSet<QRgb> colours;
        int nDark = 0;
        int nLight = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb rgb = image.pixel(x, y);
                colours.insert(rgb);
                nDark += qGray(rgb) < 64;
                nLight += qGray(rgb) > 192;
            }
        }
        EXPECT_GE(colours.size(), 40);
        EXPECT_GE(nDark, 100);
        EXPECT_GE(nLight, 100);
    }
}

TEST_F(GuidePictures, EveryPictureDrawnIsShownByTheGuide)
{
    const QStringList shown = PicturesTheGuideShows();
    const QStringList drawn = QDir(s_pOut->path()).entryList({"*"}, QDir::Files);
    ASSERT_FALSE(drawn.isEmpty());
    for (const QString& name : drawn)
        EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " is drawn but the guide does not show it";
}

// Every run draws the same pixels; a picture that cannot be written fails the run and is named, and
// the others are still made.
TEST_F(GuidePictures, ARunDrawsTheSamePicturesAndNamesOneItCouldNotWrite)
{
    ASSERT_EQ(s_run.nExit, 0) << s_run.err.toStdString();
    QTemporaryDir again;
    ASSERT_TRUE(QDir(again.path()).mkdir("main-window.png")); // a folder where the picture goes
    const SRun r = RunTool(again.path());
    EXPECT_NE(r.nExit, 0);
    EXPECT_TRUE(r.err.contains("main-window.png")) << r.err.toStdString();
    const QStringList drawn = QDir(s_pOut->path()).entryList({"*.png"}, QDir::Files);
    for (const QString& name : drawn) {
        if (name == "main-window.png")
            continue;
        SCOPED_TRACE(name.toStdString());
        const QImage first(QDir(s_pOut->path()).filePath(name));
        const QImage second(QDir(again.path()).filePath(name));
        EXPECT_TRUE(first == second);
    }
}
