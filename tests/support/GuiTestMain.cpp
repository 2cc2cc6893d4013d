#include "app/CQuarvexEditorApp.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Widget tests run on the real widgets, headless (QT_QPA_PLATFORM=offscreen). CTest runs test
// cases in parallel processes, so each process keeps its settings store and its recovery copies in
// folders of its own.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QTemporaryDir settings;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    CQuarvexEditorApp::SelectSettingsStore();
    // A test that runs an editor of its own names the folder (QUARVEX_RECOVERY_FOLDER).
    const QTemporaryDir recovery;
    const QByteArray folder = qgetenv("QUARVEX_RECOVERY_FOLDER");
    QSettings().setValue("Recovery/Folder", folder.isEmpty() ? recovery.path() : QString::fromLocal8Bit(folder));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
