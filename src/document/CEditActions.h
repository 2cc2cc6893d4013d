#pragma once

#include "CQuarvexEditorDoc.h"
#include "model/CArrangement.h"
#include "model/CGameObject.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <vector>

// The Edit menu over the system clipboard, for whichever document is active: Cut, Copy, Paste
// (at a place the active view names, or in place), Duplicate, Delete and the selection commands.
// Every change is one step of the document's history. No widgets: it is tested and measured
// without a window.
class CEditActions : public QObject {
    Q_OBJECT
public:
    // The document the actions act on (clipboard paths are looked up in its pictures); null for
    // none.
    void SetDocument(CQuarvexEditorDoc* pDocument) { m_pDocument = pDocument; }
    CQuarvexEditorDoc* Document() const { return m_pDocument; }
    // Whether the clipboard holds something Paste may take (it is read in full only then).
    static bool ClipboardMayHoldObjects();

    void Cut();
    void Copy();
    // The copies keep their layout, their top-left corner at ptMap.
    void PasteAt(const QPoint& ptMap);
    void PasteInPlace();
    void Duplicate();
    void Delete();
    void SelectAll();
    void SelectSameType();
    void SelectNone();
    // Each one step named after its command; the status bar says how many could not go all the
    // way, held inside their tiles.
    void Align(CArrangement::EAlign eAlign);
    void Distribute(CArrangement::EAxis eAxis);
    // Every selected object becomes the document's picture nItem (the palette's item) in its place.
    void ReplaceWith(int nItem);
    // What the menu names the step of each.
    static QString StepName(CArrangement::EAlign eAlign);
    static QString StepName(CArrangement::EAxis eAxis);

signals:
    // A short note for the status bar.
    void StatusMessage(const QString& strText);

private:
    // The document's selected objects, in selection order, and their places.
    std::vector<const CGameObject*> SelectedObjects(std::vector<CObjectRef>* pRefs = nullptr) const;
    // Puts the selected objects on the clipboard; how many.
    size_t CopyToClipboard();
    // What the clipboard holds, with the document's pictures; false after saying why.
    bool ClipboardObjects(std::vector<CGameObject>& objects);
    // The copies become the selection; a count of copies left out is said.
    void AddCopies(std::vector<CGameObject> copies, int nLeftOut, const QString& strStep);
    // Says how an alignment went: how many moved, and how many could not go all the way.
    void SayMoved(size_t nMoved, int nHeld, const QString& strDone);

    // Gone with its window.
    QPointer<CQuarvexEditorDoc> m_pDocument;
};
