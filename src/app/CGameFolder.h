#pragma once

#include <QString>

#include <functional>

class QWidget;

// Which folder is the game folder, the one that holds images/game/: the one named on the command
// line; else the working folder when it holds images/game/; else the one used last; else the
// one the designer chooses. The folder used is remembered ("Settings/GameFolder").
class CGameFolder {
public:
    static bool Holds(const QString& strFolder);
    // ask: asks the designer for a folder, empty when cancelled. Empty when there is none.
    static QString Choose(const QString& strGiven, const QString& strWorking, const std::function<QString()>& ask);
    // A folder dialog that says what the folder must contain; when it is cancelled, a message
    // says why the editor cannot go on, and the result is empty.
    static QString Ask(QWidget* pParent);
    // The same folder dialog, opened at strFrom, for a designer who changes the game folder; empty
    // when cancelled, which is no fault.
    static QString Browse(QWidget* pParent, const QString& strFrom);
};
