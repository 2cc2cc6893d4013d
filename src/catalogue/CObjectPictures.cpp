/*
 * Looks pictures up in the image store and remembers the answers in two maps, one keyed by fields
 * and one by path. A picture the store lacks is remembered too, with its placeholder size, so it
 * is not searched for again under that key.
 */
#include "CObjectPictures.h"

#include "CImageStore.h"

CObjectPictures::SPicture CObjectPictures::Lookup(std::string_view strPath) const
{
    SPicture picture{CImagePath(strPath), m_store.FindImage(std::string(strPath)), CGameObject::kPlaceholderSize,
                     CGameObject::kPlaceholderSize};
    if (picture.nIndex >= 0) {
        picture.nWidth = m_store.GetImageWidth(picture.nIndex);
        picture.nHeight = m_store.GetImageHeight(picture.nIndex);
    }
    return picture;
}

const CObjectPictures::SPicture& CObjectPictures::ByFields(std::uint64_t key, const CObjectKind& kind,
                                                           const CGameObject& o)
{
    const auto it = m_mapByFields.find(key);
    return it != m_mapByFields.end() ? it->second
                                     : m_mapByFields.emplace(key, Lookup(kind.PicturePath(o))).first->second;
}

const CObjectPictures::SPicture& CObjectPictures::Picture(std::string_view strPath)
{
    auto it = m_mapByPath.find(strPath);
    if (it == m_mapByPath.end())
        it = m_mapByPath.emplace(std::string(strPath), Lookup(strPath)).first;
    return it->second;
}

CGameObject CObjectPictures::NewObject(int nIndex)
{
    const std::string path = m_store.GetImagePath(nIndex);
    CGameObject o;
    CObjectKind::SetFieldsFromPicture(o, path);
    // Given by path, not by the fields just set: an enemy's other frame would otherwise turn into
    // the one its table names.
    Give(o, path);
    return o;
}
