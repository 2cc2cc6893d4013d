/*
 * Builds sentences about objects from a document's map, pictures and selection, keeping nothing
 * between calls. Object looks a reference up in the map and takes its name from Name; Selection
 * builds on Object, and Moved and Step build on Selection, so all of them describe an object in
 * the same words. Done and its helper KindsOf read the objects through the map too, so the
 * references must still be good when they are called.
 */
#include "CChangeWords.h"

#include "CQuarvexEditorDoc.h"
#include "catalogue/CImageStore.h"
#include "catalogue/CObjectKind.h"
#include "catalogue/CPaletteListing.h"
#include "model/CMapUtility.h"

#include <QStringList>

#include <array>
#include <filesystem>

namespace {

QString KindsOf(const CGameMap& map, const std::vector<CObjectRef>& refs)
{
    // One counter for each value of an unsigned char. The casts matter where char is signed: a
    // negative letter would otherwise turn into a huge index.
    std::array<size_t, 256> counts{};
    for (CObjectRef ref : refs) {
        if (const CGameObject* p = map.Object(ref))
            ++counts[static_cast<unsigned char>(CObjectKind::Letter(p->m_cType))];
    }
    QStringList parts;
    size_t nOthers = 0;
    for (const CObjectKind& kind : CObjectKind::All()) {
        const size_t n = counts[static_cast<unsigned char>(kind.cLetter)];
        // Zeroed once it is read, so that only letters of no listed kind are left for the sum
        // below. With 2 objects of a listed letter and 3 of an unlisted one, nOthers ends at 3.
        counts[static_cast<unsigned char>(kind.cLetter)] = 0;
        if (n > 0)
            parts << QString("%1 %2").arg(QString::fromLatin1(kind.strPlural.data(), kind.strPlural.size())).arg(n);
    }
    for (size_t n : counts)
        nOthers += n;
    if (nOthers > 0)
        parts << QString("objects of no kind %1").arg(nOthers);
    return parts.join(", ");
}

} // namespace

QString CChangeWords::Name(const CImageStore& pictures, const CGameObject& o)
{
    const QString name = pictures.GetLabel(o.m_nImageIndex);
    if (!name.isEmpty())
        return name;
    return QString::fromLocal8Bit(
        CPaletteListing::Label(std::filesystem::path(o.m_strImagePath.str()).filename().string()));
}

QString CChangeWords::Object(const CQuarvexEditorDoc& doc, CObjectRef ref)
{
    const CGameObject* p = doc.Map().Object(ref);
    if (!p)
        return {};
    return QString("%1, tile %2, x %3, y %4")
        .arg(Name(doc.Pictures(), *p))
        .arg(p->m_nTile)
        .arg(p->m_nX)
        .arg(CMapUtility().GetTileY(*p));
}

QString CChangeWords::Selection(const CQuarvexEditorDoc& doc)
{
    const std::vector<CObjectRef>& refs = doc.Selection().Refs();
    QString text = refs.empty() ? QString() : Object(doc, refs.front());
    // When the first reference holds no object the text stays empty, and no count is added to it
    // either.
    if (!text.isEmpty() && refs.size() > 1)
        text += QString("; 1 of %1 selected").arg(refs.size());
    return text;
}

QString CChangeWords::Selected(size_t nCount)
{
    return nCount == 0 ? QString("No objects selected.") : QString("%1 object(s) selected.").arg(nCount);
}

QString CChangeWords::Moved(const CQuarvexEditorDoc& doc)
{
    return "Moved: " + Selection(doc) + ".";
}

QString CChangeWords::Step(const CQuarvexEditorDoc& doc, const QString& strDone, const QString& strStep)
{
    const size_t nSelected = doc.Selection().Size();
    QString text = QString("%1: %2").arg(strDone, strStep);
    if (nSelected == 1)
        text += "; " + Selection(doc);
    else if (nSelected > 1)
        text += QString("; %1 object(s) selected").arg(nSelected);
    return text + ".";
}

QString CChangeWords::Done(const CQuarvexEditorDoc& doc, const std::vector<CObjectRef>& refs, const QString& strDone)
{
    // A single reference that holds no object falls through to the counted form. KindsOf then
    // finds nothing to name, and the text is just "1 object(s) deleted.".
    if (refs.size() == 1) {
        const QString object = Object(doc, refs.front());
        if (!object.isEmpty())
            return QString("%1%2 %3.").arg(strDone.left(1).toUpper(), strDone.mid(1), object);
    }
    QString text = QString("%1 object(s) %2").arg(refs.size()).arg(strDone);
    // The size is tested first, so for 10001 references KindsOf is not called at all.
    if (const QString kinds = refs.size() <= kCountedKinds ? KindsOf(doc.Map(), refs) : QString(); !kinds.isEmpty())
        text += ": " + kinds;
    return text + ".";
}
