/*
 * Carries out the edit commands on the current document: clipboard, duplicating, selecting,
 * arranging and replacing. A command reads the selection, hands the change to the document, with a
 * step name where it needs its own, and reports the outcome through StatusMessage. Cut and Copy
 * share CopyToClipboard; both pastes get their objects from ClipboardObjects and, like Duplicate,
 * end in AddCopies. AddCopies and SayMoved test for no document themselves nowhere, so their
 * callers must have done it.
 */
#include "CEditActions.h"

#include "CChangeWords.h"
#include "catalogue/CImageStore.h"
#include "catalogue/CObjectPictures.h"
#include "catalogue/CObjectReplacement.h"
#include "mapfile/CObjectClipboard.h"
#include "model/CObjectPlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace {

// The selection put where eAlign puts it, with that alignment's arithmetic compiled into the pass
// that writes each object: the pass runs once for each object of a whole map's selection.
template <CArrangement::EAlign eAlign>
size_t MoveAligned(CQuarvexEditorDoc& doc, const std::vector<CObjectRef>& refs, CArrangement::SExtent extent,
                   int& nHeld, const QString& strStep)
{
    // Counted here and the extent held by the pass itself: through references, which the compiler
    // cannot tell from the objects' own fields, both would be read or written for each object.
    int nHeldHere = 0;
    const size_t nMoved = doc.MoveObjectsTo(
        refs,
        [extent, &nHeldHere](size_t, const CGameObject& o) {
            return CArrangement::AlignedPlace<eAlign>(o, extent, nHeldHere);
        },
        strStep);
    nHeld = nHeldHere;
    return nMoved;
}

} // namespace

// Only a hint that a paste is worth offering: text of whatever content counts. The data is not
// decoded until ClipboardObjects runs, so the paste can still fail with a message.
bool CEditActions::ClipboardMayHoldObjects()
{
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    return pData && (pData->hasFormat(CObjectClipboard::kMimeType) || pData->hasText());
}

// References that hold no object are skipped in both lists, so entry i of one belongs to entry i
// of the other; Distribute relies on that. pRefs is appended to, so it has to be empty on entry.
// The pointers are the map's own: use them before the map changes.
std::vector<const CGameObject*> CEditActions::SelectedObjects(std::vector<CObjectRef>* pRefs) const
{
    std::vector<const CGameObject*> objects;
    if (!m_pDocument)
        return objects;
    objects.reserve(m_pDocument->Selection().Size());
    if (pRefs)
        pRefs->reserve(m_pDocument->Selection().Size());
    for (CObjectRef ref : m_pDocument->Selection().Refs()) {
        if (const CGameObject* p = m_pDocument->Map().Object(ref)) {
            objects.push_back(p);
            if (pRefs)
                pRefs->push_back(ref);
        }
    }
    return objects;
}

size_t CEditActions::CopyToClipboard()
{
    const std::vector<const CGameObject*> objects = SelectedObjects();
    // Returning here leaves the clipboard's present contents alone when there is nothing to copy,
    // and the 0 tells Cut not to delete.
    if (objects.empty())
        return 0;
    auto* pData = new QMimeData;
    pData->setData(CObjectClipboard::kMimeType, CObjectClipboard::EncodePrivate(objects));
    pData->setData("text/plain", CObjectClipboard::EncodeText(objects)); // ASCII, as in the file
    // The clipboard takes ownership of pData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(pData);
    return objects.size();
}

void CEditActions::Copy()
{
    if (const size_t n = CopyToClipboard())
        emit StatusMessage(QString("%1 object(s) copied.").arg(n));
}

void CEditActions::Cut()
{
    if (CopyToClipboard() == 0)
        return;
    // Said before the deletion, because Done looks the objects up in the map to name or count
    // them.
    emit StatusMessage(CChangeWords::Done(*m_pDocument, m_pDocument->Selection().Refs(), "cut"));
    m_pDocument->DeleteObjects(m_pDocument->Selection().Take(), tr("Cut"));
}

void CEditActions::Delete()
{
    if (!m_pDocument || m_pDocument->Selection().IsEmpty())
        return;
    // As in Cut, the words have to be made while the objects are still in the map.
    emit StatusMessage(CChangeWords::Done(*m_pDocument, m_pDocument->Selection().Refs(), "deleted"));
    m_pDocument->DeleteObjects(m_pDocument->Selection().Take());
}

bool CEditActions::ClipboardObjects(std::vector<CGameObject>& objects)
{
    if (!m_pDocument)
        return false;
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    // This text stands when neither branch below runs, that is, when the clipboard offers neither
    // format.
    std::string error = "the clipboard holds no objects";
    bool bOk = false;
    // The format is chosen by what is offered, not by what decodes: if the private data is
    // refused, the text beside it is not tried and the private decoder's error is reported.
    if (pData && pData->hasFormat(CObjectClipboard::kMimeType))
        bOk = CObjectClipboard::DecodePrivate(pData->data(CObjectClipboard::kMimeType), m_pDocument->Pictures(),
                                              objects, error);
    else if (pData && pData->hasText())
        bOk = CObjectClipboard::DecodeText(pData->text().toLocal8Bit(), m_pDocument->Pictures(), objects, error);
    if (!bOk)
        emit StatusMessage(QString("Nothing pasted: %1.").arg(QString::fromLocal8Bit(error)));
    return bOk;
}

void CEditActions::PasteAt(const QPoint& ptMap)
{
    std::vector<CGameObject> objects;
    if (!ClipboardObjects(objects))
        return;
    int nLeftOut = 0;
    // Unlike PasteInPlace, this places the objects by the given map point. Both pass the tile
    // count and get back how many objects were left out, which AddCopies reports.
    std::vector<CGameObject> copies =
        CObjectPlacement::MovedTo(objects, ptMap, m_pDocument->Map().m_nTileCount, &nLeftOut);
    AddCopies(std::move(copies), nLeftOut, tr("Paste"));
}

void CEditActions::PasteInPlace()
{
    std::vector<CGameObject> objects;
    if (!ClipboardObjects(objects))
        return;
    int nLeftOut = 0;
    std::vector<CGameObject> copies =
        CObjectPlacement::InPlace(std::move(objects), m_pDocument->Map().m_nTileCount, &nLeftOut);
    AddCopies(std::move(copies), nLeftOut, tr("Paste in Place"));
}

void CEditActions::Duplicate()
{
    if (!m_pDocument)
        return;
    std::vector<CGameObject> objects;
    // Copied by value before anything is added: pasting makes the tiles' lists grow, which could
    // leave the pointers dangling.
    for (const CGameObject* p : SelectedObjects())
        objects.push_back(*p);
    AddCopies(CObjectPlacement::Offset(objects, QPoint(20, 20)), 0, tr("Duplicate"));
}

void CEditActions::AddCopies(std::vector<CGameObject> copies, int nLeftOut, const QString& strStep)
{
    // Counted before the vector is moved from, since its size cannot be relied on afterwards.
    const size_t nCopies = copies.size();
    // With no copies the document gets no step and the selection stays as it was; only the message
    // is sent.
    if (!copies.empty())
        m_pDocument->Selection().Set(m_pDocument->PasteObjects(std::move(copies), strStep));
    QString text = QString("%1 object(s) added.").arg(nCopies);
    if (nLeftOut > 0)
        text = QString("%1 object(s) added; %2 object(s) left out: their tiles are beyond the map's last tile.")
                   .arg(nCopies)
                   .arg(nLeftOut);
    emit StatusMessage(text);
}

void CEditActions::SelectAll()
{
    if (!m_pDocument)
        return;
    const CKindStates& kinds = m_pDocument->Kinds();
    const CGameMap& map = m_pDocument->Map();
    // When every kind can be picked, the references are taken without testing each object;
    // otherwise IsPickable decides for each one.
    m_pDocument->Selection().SetChecked(
        kinds.AllPickable() ? map.AllRefs()
                            : map.RefsWhere([&kinds](const CGameObject& o) { return kinds.IsPickable(o); }));
    emit StatusMessage(CChangeWords::Selected(m_pDocument->Selection().Size()));
}

void CEditActions::SelectSameType()
{
    if (!m_pDocument || m_pDocument->Selection().Refs().empty())
        return;
    m_pDocument->Selection().Set(m_pDocument->Map().RefsWithPicturesOf(m_pDocument->Selection().Refs()));
    emit StatusMessage(CChangeWords::Selected(m_pDocument->Selection().Size()));
}

void CEditActions::SelectNone()
{
    if (!m_pDocument)
        return;
    m_pDocument->Selection().Clear();
    emit StatusMessage(CChangeWords::Selected(0));
}

QString CEditActions::StepName(CArrangement::EAlign eAlign)
{
    switch (eAlign) {
    case CArrangement::EAlign::Left: return tr("Align Left");
    case CArrangement::EAlign::HorizontalCentres: return tr("Align Horizontal Centres");
    case CArrangement::EAlign::Right: return tr("Align Right");
    case CArrangement::EAlign::Top: return tr("Align Top");
    case CArrangement::EAlign::VerticalCentres: return tr("Align Vertical Centres");
    case CArrangement::EAlign::Bottom: return tr("Align Bottom");
    }
    // Reached only by a value outside the enumeration. Since the switch has no default, a compiler
    // can warn when a new alignment has no name here.
    return {};
}

QString CEditActions::StepName(CArrangement::EAxis eAxis)
{
    return eAxis == CArrangement::EAxis::Horizontal ? tr("Distribute Horizontally") : tr("Distribute Vertically");
}

void CEditActions::Align(CArrangement::EAlign eAlign)
{
    // A single object would be aligned to its own extent, so there must be at least two.
    if (!m_pDocument || m_pDocument->Selection().Size() < 2)
        return;
    // Two passes over the selection, as any alignment takes: its extent, then each object's place.
    const std::vector<CObjectRef>& refs = m_pDocument->Selection().Refs();
    const CArrangement::SExtent extent = CArrangement::ExtentOf(m_pDocument->Map(), refs, eAlign);
    int nHeld = 0;
    // Turns the value known at run time into a compile-time constant: the generic lambda is
    // instantiated for each alignment, and align.value picks the matching MoveAligned.
    const size_t nMoved = CArrangement::WithAlignment(eAlign, [&](auto align) {
        return MoveAligned<align.value>(*m_pDocument, refs, extent, nHeld, StepName(eAlign));
    });
    SayMoved(nMoved, nHeld, "aligned");
}

void CEditActions::Distribute(CArrangement::EAxis eAxis)
{
    std::vector<CObjectRef> refs;
    const std::vector<const CGameObject*> objects = SelectedObjects(&refs);
    // Counts the objects found, not the references: three references of which one holds no object
    // stop here. No document gives an empty list, so this covers that case too.
    if (objects.size() < 3)
        return;
    int nHeld = 0;
    const std::vector<QPoint> positions = CArrangement::Distributed(objects, eAxis, &nHeld);
    // All positions are worked out before the first object moves. The index i counts through refs,
    // which SelectedObjects filled in step with objects, so positions[i] belongs to the object
    // being moved.
    const size_t nMoved = m_pDocument->MoveObjectsTo(
        refs, [&positions](size_t i, const CGameObject&) { return positions[i]; }, StepName(eAxis));
    SayMoved(nMoved, nHeld, "distributed");
}

void CEditActions::SayMoved(size_t nMoved, int nHeld, const QString& strDone)
{
    QString text = QString("%1 object(s) %2.").arg(nMoved).arg(strDone);
    // No movement takes precedence over held objects: 0 moved and 2 held says "Nothing moved",
    // while 5 moved and 2 held gives both numbers.
    if (nMoved == 0)
        text =
            QString("Nothing moved: the objects are already %1, or as near as their tiles let them go.").arg(strDone);
    else if (nHeld > 0)
        text = QString("%1 object(s) %2; %3 could not go all the way: each object stays inside its own tile.")
                   .arg(nMoved)
                   .arg(strDone)
                   .arg(nHeld);
    emit StatusMessage(text);
}

void CEditActions::ReplaceWith(int nItem)
{
    if (!m_pDocument || m_pDocument->Selection().Refs().empty() || !m_pDocument->Pictures().IsValidIndex(nItem))
        return;
    // Built once, after the index is known to be valid, and used as the pattern for each selected
    // object.
    const CGameObject item = CObjectPictures(m_pDocument->Pictures()).NewObject(nItem);
    const size_t nChanged = m_pDocument->ChangeObjects(
        m_pDocument->Selection().Refs(),
        [&item](size_t, const CGameObject& o) { return CObjectReplacement::Replaced(o, item); }, tr("Replace"));
    // The message goes by the number of objects the document reports as changed, not by how many
    // are selected.
    emit StatusMessage(nChanged == 0 ? QString("Nothing replaced: the objects are the current item already.")
                                     : QString("%1 object(s) replaced.").arg(nChanged));
}
