#pragma once

#include <QByteArray>
#include <QString>

// The level the guide's pictures show, as the map file a designer would have saved: every kind
// of object, a door with its key and a gate, and two slips for the Issues dock to find (two
// mines pasted on the same spot, an alien hanging out of its tile).
class CDemoLevel {
public:
    static constexpr const char* kFileName = "level3.txt";

    static QByteArray Text();
    // An unsaved map that an editor which was killed left in its recovery folder.
    static QByteArray RecoveredText();
    // Writes Text() into the folder; false when it cannot.
    static bool Write(const QString& strFolder, QString* pPath);
};
