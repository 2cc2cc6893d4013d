#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Widget tests run on the real widgets, headless (QT_QPA_PLATFORM=offscreen), with the
// settings store in Qt's test location.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
