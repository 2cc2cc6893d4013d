// The document's edits and their history, without a window.
#include "catalogue/CImageStore.h"
#include "document/CEditActions.h"
#include "document/CMoveObjectsCommand.h"
#include "document/CQuarvexEditorDoc.h"
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QByteArray kMap =
    "Mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n3\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n"
    "\r\n\r\n1\r\nb.1.10.20.1\r\ne.3.100.50.1\r\nk.1.300.100.1\r\n#\r\n\r\n\r\n2\r\nd.1.40.40.2\r\n#\r\n"
    "\r\n\r\n3\r\n#\r\n\r\n";

class Document : public testing::Test {
protected:
    void SetUp() override
    {
        // The document checks a new map's issues between events, with a timer.
        static int argc = 1;
        static char name[] = "document_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) // another fixture of this program may have made it
            new QCoreApplication(argc, argv);
        QBuffer buffer;
        buffer.setData(kMap);
        buffer.open(QIODevice::ReadOnly);
        auto pMap = std::make_unique<CGameMap>();
        CMapReadReport report;
        ASSERT_TRUE(CMapUtility().ReadMap(*pMap, buffer, "images/game/", m_store, report));
        m_doc.ReplaceMap(std::move(pMap));
    }
    QByteArray Bytes() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CMapUtility().WriteMap(m_doc.Map(), buffer));
        return buffer.data();
    }
    CGameObject& At(int nTile, int nIndex) { return *m_doc.Map().Object({nTile, nIndex}); }
    // Moves objects as the keys do, or as a whole drag of its own.
    void Move(std::vector<CObjectRef> refs, QPoint d, bool bNudge)
    {
        m_doc.MoveObjects(refs, d, bNudge ? CMoveObjectsCommand::kNudges : ++m_nLastDrag);
    }
    CGameObject Object(char c, int nTile, int x, int y)
    {
        CGameObject o;
        o.m_cType = c;
        o.m_nTile = nTile;
        o.m_nSubtype = 1;
        o.m_nX = x;
        o.m_nY = nTile * 360 + y;
        o.m_nFlag = 1;
        return o;
    }

    CImageStore m_store;
    CQuarvexEditorDoc m_doc;
    quint64 m_nLastDrag = CMoveObjectsCommand::kNudges;
};

} // namespace

// Any mix of edits, undone completely, gives back the original file's bytes; redone, the edited.
TEST_F(Document, UndoingEverythingGivesBackTheFileAndRedoingGivesTheEdits)
{
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"place", [this] { m_doc.PlaceObject(Object('g', 1, 5, 5)); }},
        {"delete in the middle and at both ends",
         [this] {
             m_doc.DeleteObjects({{0, 1}, {0, 2}, {0, 0}});
         }},
        {"paste into two tiles",
         [this] {
             m_doc.PasteObjects({Object('b', 2, 1, 1), Object('e', 0, 2, 2)});
         }},
        {"drag",
         [this] {
             Move({{1, 0}, {1, 1}}, {30, -7}, false);
         }},
        {"nudge",
         [this] {
             Move({{1, 0}}, {1, 0}, true);
         }},
        {"properties",
         [this] {
             CGameObject o = At(1, 0);
             o.m_nFlag = 3;
             o.m_nX = 2;
             m_doc.SetObject({1, 0}, o);
         }},
        {"background", [this] { m_doc.SetBackground("starfield.bmp", "images/game/backgrounds/starfield.bmp", {}); }},
        {"delete a pasted one",
         [this] {
             m_doc.DeleteObjects({{2, 0}});
         }},
    };
    for (const auto& [name, edit] : edits)
        edit();
    const QByteArray edited = Bytes();
    EXPECT_NE(edited, kMap);
    EXPECT_EQ(m_doc.UndoStack().count(), 8);
    while (m_doc.UndoStack().canUndo())
        m_doc.UndoStack().undo();
    EXPECT_EQ(Bytes(), kMap);
    EXPECT_FALSE(m_doc.IsModified());
    while (m_doc.UndoStack().canRedo())
        m_doc.UndoStack().redo();
    EXPECT_EQ(Bytes(), edited);
}

TEST_F(Document, NudgesOfTheSameObjectsMergeIntoOneStep)
{
    for (int i = 0; i < 5; ++i)
        Move({{0, 0}, {0, 1}}, {1, 0}, true);
    EXPECT_EQ(m_doc.UndoStack().count(), 1);
    EXPECT_EQ(m_doc.UndoStack().undoText(), "Move");
    Move({{0, 1}}, {0, 1}, true);  // other objects: a step of its own
    Move({{0, 1}}, {0, -1}, true); // and back where they were: that step is gone
    EXPECT_EQ(m_doc.UndoStack().count(), 1);
    Move({{0, 0}, {0, 1}}, {1, 0}, false); // a drag never merges
    EXPECT_EQ(m_doc.UndoStack().count(), 2);
    m_doc.UndoStack().undo();
    m_doc.UndoStack().undo();
    EXPECT_EQ(Bytes(), kMap);
}

TEST_F(Document, StepsThatChangeNothingAreNotSteps)
{
    Move({{0, 0}}, {0, 0}, false);
    m_doc.SetObject({0, 0}, At(0, 0));
    m_doc.DeleteObjects({{7, 0}, {0, 9}});       // no such objects
    m_doc.PasteObjects({Object('b', 40, 1, 1)}); // a tile the map lacks
    EXPECT_EQ(m_doc.UndoStack().count(), 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(Document, TheChangedMarkFollowsTheSavedPlaceInTheHistory)
{
    QSignalSpy spy(&m_doc, &CQuarvexEditorDoc::ModifiedChanged);
    m_doc.PlaceObject(Object('g', 1, 5, 5));
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.SetModified(false); // saved
    m_doc.UndoStack().undo();
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.UndoStack().redo();
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(spy.count(), 4);
    m_doc.SetModified(true); // e.g. a map whose file is not this one
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.ReplaceMap(std::make_unique<CGameMap>()); // Open: a new history
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.UndoStack().canUndo());
}

TEST_F(Document, UndoAndRedoNameTheObjectsTheyTouched)
{
    QSignalSpy spy(&m_doc, &CQuarvexEditorDoc::StepApplied);
    m_doc.DeleteObjects({{0, 2}, {0, 0}});
    EXPECT_EQ(spy.count(), 0); // the edit itself: the view decides the selection
    m_doc.UndoStack().undo();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last()[0].value<std::vector<CObjectRef>>(), (std::vector<CObjectRef>{{0, 0}, {0, 2}}));
    EXPECT_EQ(m_doc.Selection().Refs(), (std::vector<CObjectRef>{{0, 0}, {0, 2}})); // and are selected
    m_doc.UndoStack().redo();
    EXPECT_TRUE(spy.last()[0].value<std::vector<CObjectRef>>().empty());
    EXPECT_TRUE(m_doc.Selection().IsEmpty());
}

// Before, a delete left the selection to its callers: one that forgot it kept places that now
// name other objects (the ones that moved up in the tile).
TEST_F(Document, ADeleteLeavesNoSelectionOfPlacesThatShifted)
{
    m_doc.Selection().Set({{0, 2}});
    m_doc.DeleteObjects({{0, 0}});
    EXPECT_TRUE(m_doc.Selection().Refs().empty());
    m_doc.UndoStack().undo();
    EXPECT_EQ(m_doc.Selection().Refs(), (std::vector<CObjectRef>{{0, 0}})); // what the undo put back
    EXPECT_EQ(Bytes(), kMap);
}

// A delete takes whole tiles' lists out as they are and copies the objects of the rest: any mix,
// in any order, with repeats and places that hold nothing, comes back exactly, and again after a
// redo.
TEST_F(Document, ADeleteOfWholeAndPartTilesComesBackExactly)
{
    const std::vector<CObjectRef> places[] = {
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}},         // every object, in order: both tiles whole
        {{1, 0}, {0, 2}, {0, 0}, {0, 2}, {0, 1}}, // the same, out of order, with a repeat
        {{0, 1}, {1, 0}, {5, 0}, {0, 9}},         // part of tile 1, tile 2 whole, and nothing
        {{0, 2}, {0, 0}},                         // two apart in one tile
        {{1, 0}, {1, 0}, {2, 0}, {-1, 0}},        // a whole tile twice, an empty one, none
    };
    for (const std::vector<CObjectRef>& refs : places) {
        SCOPED_TRACE(testing::PrintToString(refs.size()));
        std::vector<CObjectRef> expected;
        for (CObjectRef ref : refs) {
            if (m_doc.Map().Object(ref))
                expected.push_back(ref);
        }
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        m_doc.DeleteObjects(refs);
        EXPECT_EQ(m_doc.Map().ObjectCount(), 4 - static_cast<int>(expected.size()));
        m_doc.UndoStack().undo();
        EXPECT_EQ(Bytes(), kMap);
        EXPECT_EQ(m_doc.Selection().Refs(), expected); // what the undo put back
        m_doc.UndoStack().redo();
        EXPECT_EQ(m_doc.Map().ObjectCount(), 4 - static_cast<int>(expected.size()));
        m_doc.UndoStack().undo();
        EXPECT_EQ(Bytes(), kMap);
    }
    m_doc.DeleteObjects({{2, 0}, {7, 7}}); // nothing there: no step
    EXPECT_FALSE(m_doc.UndoStack().canUndo());
}

// The issues follow each step from the tiles it changed, with no window to show them.
TEST_F(Document, TheIssuesFollowEveryStep)
{
    m_doc.FinishCheckingIssues();
    ASSERT_TRUE(m_doc.Issues().IsComplete());
    EXPECT_EQ(m_doc.Issues().Warnings(), 4); // no picture set: no object has its picture
    QSignalSpy changed(&m_doc, &CQuarvexEditorDoc::IssuesChanged);
    m_doc.DeleteObjects({{0, 0}});
    EXPECT_EQ(m_doc.Issues().Warnings(), 3);
    EXPECT_EQ(changed.count(), 1);
    m_doc.UndoStack().undo();
    EXPECT_EQ(m_doc.Issues().Warnings(), 4);
    m_doc.UndoStack().redo();
    m_doc.UndoStack().undo();
    EXPECT_EQ(changed.count(), 4);
    m_doc.PasteObjects({At(1, 0)}); // the very same object on itself
    EXPECT_EQ(m_doc.Issues().Warnings(), 6);
    ASSERT_EQ(m_doc.Issues().Issues().back().nIndex, 1);
    // A new map is checked anew, a slice at a time.
    m_doc.ReplaceMap(std::make_unique<CGameMap>());
    m_doc.FinishCheckingIssues();
    EXPECT_EQ(m_doc.Issues().Warnings(), 0);
}

// A step of more objects than a slice is checked between events: the step waits for no rule.
TEST_F(Document, TheIssuesOfALargeStepAreCheckedBetweenEvents)
{
    m_doc.FinishCheckingIssues();
    const std::vector<CGameObject> copies(CQuarvexEditorDoc::kIssueSliceObjects + 1, At(0, 0));
    m_doc.PasteObjects(copies);
    EXPECT_FALSE(m_doc.IssuesComplete());
    for (int i = 0; i < 100 && !m_doc.IssuesComplete(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(m_doc.IssuesComplete());
    // Each copy has no picture and lies on the first.
    EXPECT_EQ(m_doc.Issues().Warnings(), 4 + 2 * static_cast<int>(copies.size()));
    m_doc.UndoStack().undo(); // a few objects left: checked at once
    EXPECT_TRUE(m_doc.IssuesComplete());
    EXPECT_EQ(m_doc.Issues().Warnings(), 4);
}

// Whoever selects (a click, a band, Select All, an undo) cannot take an object of a kind the
// window hides or locks: a locked wall under a wave of enemies is never moved or deleted by a
// slip. The map itself keeps every object.
TEST_F(Document, TheSelectionNeverHoldsAnObjectOfAHiddenOrLockedKind)
{
    CEditActions actions;
    actions.SetDocument(&m_doc);
    const QByteArray before = Bytes();
    CKindStates& kinds = m_doc.Kinds();
    const auto selected = [this] { return m_doc.Selection().Refs(); };
    using R = std::vector<CObjectRef>;
    actions.SelectAll();
    EXPECT_EQ(selected(), (R{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));

    kinds.SetLocked('b', true);
    EXPECT_EQ(selected(), (R{{0, 1}, {0, 2}, {1, 0}})) << "the scenery leaves the selection";
    kinds.SetShown('E', false); // a letter in either case is the same kind
    EXPECT_EQ(selected(), (R{{0, 2}, {1, 0}}));
    EXPECT_EQ(kinds.Summary(), "Hidden: Enemies. Locked: Background Objects.");
    actions.SelectAll();
    EXPECT_EQ(selected(), (R{{0, 2}, {1, 0}}));
    m_doc.Selection().Set({{0, 0}, {0, 1}, {1, 0}});
    EXPECT_EQ(selected(), (R{{1, 0}}));

    // An undo makes what it touched the selection, as far as the kinds allow.
    m_doc.MoveObjects({{0, 1}, {1, 0}}, {5, 0});
    m_doc.UndoStack().undo();
    EXPECT_EQ(selected(), (R{{1, 0}}));
    EXPECT_EQ(Bytes(), before);

    kinds.ShowAll();
    kinds.UnlockAll();
    EXPECT_EQ(kinds.Summary(), "");
    EXPECT_TRUE(kinds.AllPickable());
    m_doc.Selection().Set({{0, 0}});
    actions.SelectSameType();
    EXPECT_EQ(selected(), (R{{0, 0}}));
    actions.SelectAll();
    EXPECT_EQ(selected().size(), 4u);
}
