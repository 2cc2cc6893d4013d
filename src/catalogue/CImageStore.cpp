#include "CImageStore.h"

#include <QFileInfo>
#include <QImageReader>

CImageStore::CImageStore(const QDir& dirGame) : m_dirGame(dirGame) {}

int CImageStore::AddImage(std::string strPath, std::string strLabel)
{
    QImage image = LoadPicture(ResolvePath(strPath), &m_strLastError);
    if (image.isNull())
        return -1;
    m_mapFirstIndex.try_emplace(strPath, GetCount());
    m_vecPaths.push_back(std::move(strPath));
    m_vecLabels.push_back(QString::fromLocal8Bit(strLabel));
    m_vecBitmaps.push_back(std::move(image));
    return GetCount() - 1;
}

QString CImageStore::GetLabel(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_vecLabels[static_cast<size_t>(nIndex)] : QString();
}

std::string CImageStore::GetImagePath(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_vecPaths[static_cast<size_t>(nIndex)] : std::string();
}

int CImageStore::FindImage(std::string strPath) const
{
    auto it = m_mapFirstIndex.find(strPath);
    return it == m_mapFirstIndex.end() ? -1 : it->second;
}

const QImage& CImageStore::GetImageBitmap(int nIndex) const
{
    static const QImage none;
    return IsValidIndex(nIndex) ? m_vecBitmaps[static_cast<size_t>(nIndex)] : none;
}

int CImageStore::GetImageWidth(int nIndex) const
{
    return GetImageBitmap(nIndex).width();
}

int CImageStore::GetImageHeight(int nIndex) const
{
    return GetImageBitmap(nIndex).height();
}

QString CImageStore::ResolvePath(const std::string& strPath) const
{
    return m_dirGame.filePath(QString::fromLocal8Bit(strPath.data(), static_cast<qsizetype>(strPath.size())));
}

QImage CImageStore::LoadPicture(const QString& strFile, std::string* pError)
{
    QImageReader reader(strFile);
    QImage image = reader.read();
    if (image.isNull()) {
        // The reader says "File not found" for a folder.
        if (pError)
            *pError = QString("%1: %2")
                          .arg(strFile, QFileInfo(strFile).isDir() ? QString("is a folder, not a picture")
                                                                   : reader.errorString())
                          .toStdString();
        return image;
    }
    if (pError)
        pError->clear();
    return image.convertToFormat(QImage::Format_RGB32);
}
