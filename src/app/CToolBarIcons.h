#pragma once

#include <QIcon>

// The tool bar's 16 x 15 pictures (blank page, opening folder, diskette, printer, the play
// triangle of Test Level) and the program icon.
class CToolBarIcons {
public:
    static QIcon NewPage();
    static QIcon OpenFolder();
    static QIcon Diskette();
    static QIcon Printer();
    static QIcon Play();
    static QIcon Program();
};
