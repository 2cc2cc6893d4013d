#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>

// Writes a complete demo "images/game/" tree: every picture the image tables name and a few
// backgrounds, as 24-bit BMP files, each coloured by type and labelled, so that the editor
// can be started and tried without the game's own pictures.
class CDemoPictureSet {
public:
    explicit CDemoPictureSet(const QDir& dirGame);
    // False with the failing file in *pError.
    bool Write(QString* pError);
    int WrittenCount() const { return m_nWritten; }

private:
    bool WriteBackgroundObjects();
    bool WriteGoodies();
    bool WriteEnemies();
    bool WriteFixedPictures();
    bool WriteBackgrounds();
    bool WritePicture(const QString& strRelativePath, QSize size, QColor colour, const QString& strLabel);
    bool WriteBackground(const QString& strName, QColor colour, int nSeed);
    // Writes a 24-bit BMP at a path relative to the game folder.
    bool Save(const QImage& image, const QString& strRelativePath);
    static QSize BackgroundObjectSize(const QString& strName);
    static QSize EnemySize(int nNumber);

    QDir m_dirGame;
    QString m_strError;
    int m_nWritten = 0;
};
