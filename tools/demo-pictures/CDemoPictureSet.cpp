#include "CDemoPictureSet.h"

#include "catalogue/CImageTables.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <set>

namespace {

// A view need not end in a null character, so the length is passed along with the pointer.
QString ToQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

CDemoPictureSet::CDemoPictureSet(const QDir& dirGame) : m_dirGame(dirGame) {}

// The chain stops at the first group that fails, so m_strError still describes that failure when
// it is copied. On success pError is left untouched, and it may be null.
bool CDemoPictureSet::Write(QString* pError)
{
    const bool bOk =
        WriteBackgroundObjects() && WriteGoodies() && WriteEnemies() && WriteFixedPictures() && WriteBackgrounds();
    if (!bOk && pError)
        *pError = m_strError;
    return bOk;
}

bool CDemoPictureSet::WriteBackgroundObjects()
{
    std::set<std::string_view> written; // 30/31, 85/91 and 86/92 share a file
    for (std::string_view name : CImageTables::BackgroundObjects()) {
        // Skipping a repeated name keeps the shared file from being drawn and counted twice. The
        // set holds views, not copies, so the table's text must outlive it.
        if (!written.insert(name).second)
            continue;
        const QString label = ToQString(name);
        const QString path = ToQString(CImageTables::kBackgroundObjectFolder) + label + ".bmp";
        if (!WritePicture(path, BackgroundObjectSize(label), QColor(112, 128, 144), label))
            return false;
    }
    return true;
}

bool CDemoPictureSet::WriteGoodies()
{
    for (std::string_view name : CImageTables::Goodies()) {
        const QString label = ToQString(name);
        const QString path = ToQString(CImageTables::kGoodieFolder) + label + ".bmp";
        // Only the label is shortened; the path keeps the full name, since the file has to match
        // the table.
        if (!WritePicture(path, QSize(48, 48), QColor(255, 200, 0), label.mid(7))) // drop "goodie_"
            return false;
    }
    return true;
}

bool CDemoPictureSet::WriteEnemies()
{
    for (const CImageTables::SEnemy& e : CImageTables::Enemies()) {
        const QString folder = ToQString(CImageTables::kEnemyFolder) + ToQString(e.strFolder) + "/";
        const QString file = ToQString(e.strFile);
        if (!WritePicture(folder + file + ".bmp", EnemySize(e.nNumber), QColor(200, 40, 60), file))
            return false;
    }
    return true;
}

bool CDemoPictureSet::WriteFixedPictures()
{
    struct SLook {
        const CImageTables::SFixedPicture& picture;
        QSize size;
        QColor colour;
    };
    // The looks below hold references to these elements, so both are kept in locals that live as
    // long as the list.
    const auto doors = CImageTables::DoorPictures();
    const auto keys = CImageTables::KeyPictures();
    const SLook looks[] = {
        {doors[0], {200, 40}, QColor(70, 110, 200)},
        {doors[1], {200, 40}, QColor(150, 90, 40)},
        {doors[2], {200, 40}, QColor(80, 180, 90)},
        {keys[0], {32, 32}, QColor(250, 250, 120)},
        {keys[1], {32, 32}, QColor(120, 250, 250)},
        {keys[2], {32, 32}, QColor(250, 120, 250)},
        {CImageTables::GatePicture(), {96, 96}, QColor(140, 60, 220)},
        {CImageTables::LauncherPicture(), {64, 64}, QColor(230, 120, 30)},
    };
    // The table decides what is written and the looks only adjust it: a look whose path is not in
    // the table produces no file.
    for (const CImageTables::SFixedPicture& f : CImageTables::FixedPictures()) {
        // A picture given no look of its own yet is a grey square.
        QSize size(64, 64);
        QColor colour(160, 160, 160);
        for (const SLook& look : looks) {
            if (look.picture.strPath == f.strPath) {
                size = look.size;
                colour = look.colour;
            }
        }
        if (!WritePicture(ToQString(f.strPath), size, colour, ToQString(f.strLabel)))
            return false;
    }
    return true;
}

bool CDemoPictureSet::WriteBackgrounds()
{
    return WriteBackground("nebula.bmp", QColor(40, 10, 60), 1) &&
           WriteBackground("deep.space.bmp", QColor(5, 10, 30), 2) &&
           WriteBackground("starfield.bmp", QColor(15, 15, 15), 3);
}

bool CDemoPictureSet::WritePicture(const QString& strRelativePath, QSize size, QColor colour, const QString& strLabel)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(colour.darker(200));
    // Qt's one-pixel outline reaches one pixel beyond the given width and height, so a picture 48
    // wide needs 47 to keep its right edge inside.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QFont font = painter.font();
    // A key, 32 high, gets 8-pixel text; a door, exactly 40 high, gets 10.
    font.setPixelSize(size.height() < 40 ? 8 : 10);
    painter.setFont(font);
    // Keeps the label readable on its fill: the brown door has lightness 95 and gets white text,
    // the yellow key 185 and gets black.
    painter.setPen(colour.lightness() > 128 ? Qt::black : Qt::white);
    // File names often have no spaces to break at, so a long one may wrap at any character.
    painter.drawText(image.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, strLabel);
    painter.end();

    return Save(image, strRelativePath);
}

bool CDemoPictureSet::WriteBackground(const QString& strName, QColor colour, int nSeed)
{
    QImage image(800, 360, QImage::Format_RGB32);
    image.fill(colour);
    // A fixed seed gives the same stars on each run, and a different one for each background keeps
    // their patterns apart.
    QRandomGenerator random(static_cast<quint32>(nSeed));
    for (int i = 0; i < 300; ++i)
        image.setPixel(random.bounded(800), random.bounded(360), qRgb(255, 255, 255));
    // The name is drawn after the stars so that none of them covers it.
    QPainter painter(&image);
    painter.setPen(colour.lighter(250));
    painter.drawText(QRect(0, 300, 790, 50), Qt::AlignRight | Qt::AlignBottom, strName);
    painter.end();
    return Save(image, ToQString(CImageTables::kBackgroundFolder) + strName);
}

bool CDemoPictureSet::Save(const QImage& image, const QString& strRelativePath)
{
    const QString file = m_dirGame.filePath(strRelativePath);
    // The folders must exist before the image is saved, as saving doesn't create them; mkpath also
    // succeeds when they are already there.
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "BMP")) {
        m_strError = file + ": cannot be written";
        return false;
    }
    ++m_nWritten;
    return true;
}

// The first match wins, so the order matters: a name starting with "l_" that contains "strut" is
// 32 by 160, not 160 by 120.
QSize CDemoPictureSet::BackgroundObjectSize(const QString& strName)
{
    if (strName.contains("platform") || strName.contains("landing_pad") || strName.startsWith("b_"))
        return {240, 40};
    if (strName.contains("beam") || strName.contains("strut"))
        return {32, 160};
    if (strName.contains("brick"))
        return {64, 32};
    if (strName.startsWith("l_") || strName.startsWith("r_"))
        return {160, 120};
    if (strName.startsWith("m_"))
        return {200, 60};
    return {96, 96};
}

QSize CDemoPictureSet::EnemySize(int nNumber)
{
    switch (nNumber) {
    case 2000: return {48, 48};
    case 2001: return {80, 80};
    case 2002: return {128, 128};
    case 1003: return {40, 40};
    // 200 and 999 give the larger size; 199 and 1000 fall outside the range and give 96 by 72.
    default: return nNumber >= 200 && nNumber < 1000 ? QSize(112, 84) : QSize(96, 72);
    }
}
