#pragma once

#include "model/CObjectRef.h"

#include <QString>

#include <vector>

class CGameObject;
class CImageStore;
class CQuarvexEditorDoc;

// The words the status bar says of objects and of what an edit did to them, which a screen reader
// speaks too: a picture's name and place as a designer reads them, and how many of each kind.
class CChangeWords {
public:
    // Above this many objects an edit says how many only: naming their kinds would cost a pass
    // over a whole map's objects.
    static constexpr size_t kCountedKinds = 10000;

    // The picture's label, or for a picture not in the set its file's.
    static QString Name(const CImageStore& pictures, const CGameObject& o);
    // "imperial_warhawk, tile 4, x 200, y 120", y within the tile; empty for no object.
    static QString Object(const CQuarvexEditorDoc& doc, CObjectRef ref);
    // The first selected object, and how many are selected when more than one: "imperial_warhawk,
    // tile 4, x 200, y 120; 1 of 3 selected"; empty with nothing selected.
    static QString Selection(const CQuarvexEditorDoc& doc);
    // "3 object(s) selected.", or "No objects selected.".
    static QString Selected(size_t nCount);
    // Where the selection went: "Moved: imperial_warhawk, tile 4, x 201, y 120; 1 of 3 selected.".
    static QString Moved(const CQuarvexEditorDoc& doc);
    // A step undone or redone, and what it left selected (the objects it changed): "Undone: Align
    // Left; 3 object(s) selected.". strDone: "Undone" or "Redone".
    static QString Step(const CQuarvexEditorDoc& doc, const QString& strDone, const QString& strStep);
    // What an edit did to these objects, before it is done: one is named with its place ("Deleted
    // imperial_warhawk, tile 4, x 200, y 120."), several counted by kind ("3 object(s) deleted:
    // Goodies 1, Enemies 2."). strDone is the edit in the past tense, in lower case.
    static QString Done(const CQuarvexEditorDoc& doc, const std::vector<CObjectRef>& refs, const QString& strDone);
};
