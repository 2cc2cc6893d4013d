#include "CDemoLevel.h"

#include <QDir>
#include <QFile>

#include <iterator>

namespace {

// One tile's object lines: type.subtype.x.y.flag, y within the tile. A door's subtype is its key
// and its flag its style; a gate's subtype is its marker.
const char* const kTiles[] = {
    // 0: the approach
    "b.3.0.200.1\r\nb.4.640.200.1\r\nb.30.280.300.1\r\ne.100.180.40.1\r\ne.100.524.40.1\r\ne.101.352.130.1\r\n"
    "g.0.376.236.1\r\n",
    // 1: the door, between walls
    "b.10.0.150.1\r\nb.10.100.150.1\r\nd.1.300.160.1\r\nb.10.500.150.1\r\nb.10.600.150.1\r\n"
    "e.0.80.30.1\r\ne.0.624.30.1\r\ng.1.376.270.1\r\n",
    // 2: the key, in an asteroid field
    "e.2002.60.40.1\r\ne.2001.600.210.1\r\ne.2000.260.260.1\r\nb.46.640.20.1\r\nb.48.40.250.1\r\n"
    "k.1.384.160.1\r\n",
    // 3: a minefield; the first mine was pasted twice
    "e.1003.200.100.1\r\ne.1003.200.100.1\r\ne.1003.420.170.1\r\ne.1003.580.70.1\r\ng.22.376.280.1\r\n",
    // 4: the alien border; the aggressor hangs below its tile
    "e.200.120.300.1\r\ne.201.560.60.1\r\nb.116.280.200.1\r\n",
    // 5
    "e.4.200.80.1\r\ne.11.500.80.1\r\ng.6.376.230.1\r\n",
    // 6
    "e.6.352.40.1\r\nb.50.280.280.1\r\n",
    // 7: the way out
    "h.1.352.110.1\r\nl.1.80.60.1\r\nb.30.280.260.1\r\n",
};

QByteArray Map(const QByteArray& header, const char* const* pTiles, int nTiles)
{
    QByteArray text = header + QByteArray::number(nTiles) + "\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n\r\n";
    for (int t = 0; t < nTiles; ++t)
        text += "\r\n" + QByteArray::number(t + 1) + "\r\n" + pTiles[t] + "#\r\n\r\n";
    return text;
}

} // namespace

QByteArray CDemoLevel::Text()
{
    return Map("Mission 3: The Rusty Gate\r\nFind key A, open the door and reach the gate.\r\nEND_MISSION_INFO\r\n"
               "nebula.bmp\r\nmusic1.wav\r\n",
               kTiles, static_cast<int>(std::size(kTiles)));
}

QByteArray CDemoLevel::RecoveredText()
{
    const char* const tiles[] = {"e.100.200.60.1\r\ng.0.376.200.1\r\n", "b.30.280.300.1\r\n"};
    return Map("Mission 4\r\nEND_MISSION_INFO\r\nstarfield.bmp\r\nmusic1.wav\r\n", tiles, 2);
}

bool CDemoLevel::Write(const QString& strFolder, QString* pPath)
{
    *pPath = QDir(strFolder).filePath(kFileName);
    QFile file(*pPath);
    return file.open(QIODevice::WriteOnly) && file.write(Text()) == Text().size() && file.flush();
}
