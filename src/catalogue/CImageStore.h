#pragma once

#include <QDir>
#include <QImage>

#include <string>
#include <unordered_map>
#include <vector>

// The loaded object pictures under 0-based indexes, which equal the palette's item indexes.
// Paths are kept as given ("images/game/..."); files are read relative to the game folder.
// QImage is implicitly shared, so a copy of the store shows the very same pictures.
class CImageStore {
public:
    // What is loaded of each picture: the picture, or only its size, from the file's header, for
    // whoever places objects and draws none (quarvex-map info, convert and check).
    enum class ELoad { Pictures, SizesOnly };

    explicit CImageStore(const QDir& dirGame = QDir(), ELoad eLoad = ELoad::Pictures);

    // Loads the picture and returns its new index, or -1 (with LastError()) when it cannot be
    // read; a failed load adds nothing. strLabel: its name as the palette shows it. With SizesOnly,
    // a picture whose header gives its size is not decoded, and its bitmap is a null image.
    int AddImage(std::string strPath, std::string strLabel = {});
    std::string GetImagePath(int nIndex) const;
    // The picture's name in the palette; empty for an index outside the store.
    QString GetLabel(int nIndex) const;
    int FindImage(std::string strPath) const;
    // A null image for an index outside the store.
    const QImage& GetImageBitmap(int nIndex) const;
    int GetImageWidth(int nIndex) const;
    int GetImageHeight(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_vecPaths.size()); }
    bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }

    const QDir& GameDir() const { return m_dirGame; }
    // The file behind a relative picture path.
    QString ResolvePath(const std::string& strPath) const;
    // Loads a picture as the store does, converted once to an opaque 32-bit format for drawing.
    static QImage LoadPicture(const QString& strFile, std::string* pError);
    const std::string& LastError() const { return m_strLastError; }

private:
    // The picture's size and, unless only sizes are loaded, the picture; false with LastError().
    bool Load(const QString& strFile, QImage& image, QSize& size);

    ELoad m_eLoad;
    std::vector<QImage> m_vecBitmaps;
    std::vector<QSize> m_vecSizes;
    std::vector<std::string> m_vecPaths;
    std::vector<QString> m_vecLabels;
    // The first index of each path: the map reader looks up every object it reads.
    std::unordered_map<std::string, int> m_mapFirstIndex;
    QDir m_dirGame;
    std::string m_strLastError;
};
