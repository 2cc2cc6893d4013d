/*
 * Takes one game folder from the command line, has the picture set write itself there, and turns
 * the outcome into an exit code: 0 for written, 1 for a failed write, 2 for wrong usage.
 */
#include "CDemoPictureSet.h"

#include <QGuiApplication>

#include <cstdio>

// quarvex-demo-pictures GAME_DIR: writes GAME_DIR/images/game/.
int main(int argc, char** argv)
{
    // Only pictures are drawn: never ask for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first of the two.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quarvex-demo-pictures GAME_DIR\n");
        return 2;
    }
    CDemoPictureSet set{QDir(args[1])};
    QString error;
    if (!set.Write(&error)) {
        std::fprintf(stderr, "quarvex-demo-pictures: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("wrote %d pictures under %s\n", set.WrittenCount(), qPrintable(QDir(args[1]).filePath("images/game")));
    return 0;
}
