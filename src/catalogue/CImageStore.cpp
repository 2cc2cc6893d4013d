/*
 * Loads pictures from the game folder and keeps them, with their paths, labels and sizes, in
 * parallel vectors that share one index. AddImage goes through ResolvePath and Load, and appends
 * to the vectors only after Load succeeds. Entries are not removed or reordered, so an index stays
 * good for the life of the store. The getters accept any index and answer with an empty value when
 * it is out of range.
 */
#include "CImageStore.h"

#include <QFileInfo>
#include <QImageReader>

CImageStore::CImageStore(const QDir& dirGame, ELoad eLoad) : m_eLoad(eLoad), m_dirGame(dirGame) {}

int CImageStore::AddImage(std::string strPath, std::string strLabel)
{
    QImage image;
    QSize size;
    if (!Load(ResolvePath(strPath), image, size))
        return -1;
    // Must come before the push_back calls: GetCount() is still the new index, and strPath has not
    // been moved from. A path added as 0 and again as 1 is still found as 0.
    m_mapFirstIndex.try_emplace(strPath, GetCount());
    m_vecPaths.push_back(std::move(strPath));
    m_vecLabels.push_back(QString::fromLocal8Bit(strLabel));
    // A null image is stored too when only the size was read, which keeps the vectors in step.
    m_vecBitmaps.push_back(std::move(image));
    m_vecSizes.push_back(size);
    return GetCount() - 1;
}

bool CImageStore::Load(const QString& strFile, QImage& image, QSize& size)
{
    if (m_eLoad == ELoad::SizesOnly) {
        size = QImageReader(strFile).size();
        if (!size.isEmpty()) {
            m_strLastError.clear();
            return true;
        }
        // A header that gives no size: the picture is read, which fails as it always has, with its
        // reason (or gives the size after all).
    }
    image = LoadPicture(strFile, &m_strLastError);
    size = image.size();
    return !image.isNull();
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

// The reference points into the vector, so a later AddImage may invalidate it.
const QImage& CImageStore::GetImageBitmap(int nIndex) const
{
    static const QImage none;
    return IsValidIndex(nIndex) ? m_vecBitmaps[static_cast<size_t>(nIndex)] : none;
}

int CImageStore::GetImageWidth(int nIndex) const
{
    // Taken from the stored size, as the bitmap may be null with SizesOnly.
    return IsValidIndex(nIndex) ? m_vecSizes[static_cast<size_t>(nIndex)].width() : 0;
}

int CImageStore::GetImageHeight(int nIndex) const
{
    return IsValidIndex(nIndex) ? m_vecSizes[static_cast<size_t>(nIndex)].height() : 0;
}

QString CImageStore::ResolvePath(const std::string& strPath) const
{
    // QDir::filePath returns an absolute path unchanged, so such a path bypasses the game folder.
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
