#pragma once

#include "catalogue/CImageStore.h"
#include "model/CGameMap.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

// A scratch game folder with a picture for every entry of the picture tables (sizes like the
// game's: 24 to 96 pixels, backgrounds 800 x 360), its pictures loaded in palette order, and maps
// of any size made of those objects, eight a tile.
class CBenchGame {
public:
    static constexpr int kObjectsPerTile = 8;

    static CBenchGame& Get();
    const QDir& Dir() const { return m_dir; }
    const CImageStore& Store() const { return *m_pStore; }
    // A map of nObjects objects (rounded up to whole tiles), every picture known to the store.
    std::unique_ptr<CGameMap> MakeMap(int nObjects) const;
    // The same map as the text of its file.
    QByteArray MakeText(int nObjects) const;

private:
    CBenchGame();
    void WritePictures();

    QTemporaryDir m_tmp;
    QDir m_dir;
    std::unique_ptr<CImageStore> m_pStore;
};
