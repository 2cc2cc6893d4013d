// Aligning, distributing and replacing the selection through the edit actions, without a window:
// each one step named after its command, undone and redone byte for byte.
#include "catalogue/CObjectPictures.h"
#include "document/CEditActions.h"
#include "document/CQuarvexEditorDoc.h"
#include "model/CMapUtility.h"
#include "support/CLoadedPictureSet.h"
#include "support/CTestObjects.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using EAlign = CArrangement::EAlign;
using EAxis = CArrangement::EAxis;

// Each path serves twice: Item() looks up its picture's index in the store, and the replace test
// compares it with the path kept in the object.
const char* const kKey = "images/game/key_a.bmp";
const char* const kProbe = "images/game/enemies/imperial_attack_probe/imperial_attack_probe.bmp";
const char* const kGoodie = "images/game/goodies/goodie_random.bmp";
const char* const kStandardDoor = "images/game/standard_door.bmp";
const char* const kRustyDoor = "images/game/rusty_door.bmp";
const char* const kGate = "images/game/hyperspace_gate.bmp";
const char* const kOdd = "images/game/background_objects/odd_rock.bmp"; // 15 x 9

// The document and its edit actions are joined here without any window. The tests call m_actions
// directly, then read the map, the undo stack, the selection and the last status text.
class Arrange : public CLoadedPictureSet {
protected:
    void SetUp() override
    {
        m_set.Add(kOdd, QSize(15, 9));
        CLoadedPictureSet::SetUp();
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // both are static: the application outlives the fixture that made it.
        static int argc = 1;
        static char name[] = "document_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) // another fixture of this program may have made it
            new QCoreApplication(argc, argv);
        auto pMap = std::make_unique<CGameMap>();
        pMap->SetTileCount(3);
        pMap->m_vecMissionInfo = {"Mission"}; // what the writer needs to write the map
        pMap->m_strBackgroundName = "nebula.bmp";
        m_doc.ReplaceMap(std::move(pMap));
        m_doc.SetPictures(&m_store);
        m_actions.SetDocument(&m_doc);
        // The newest message overwrites the one before, so a test reads m_strStatus straight after
        // the command it checks.
        QObject::connect(&m_actions, &CEditActions::StatusMessage, [this](const QString& s) { m_strStatus = s; });
    }
    // Builds an object without placing it. yInTile counts from the top of the tile, while m_nY of
    // a placed object counts from the top of the map: 10 in tile 1 becomes 370.
    CGameObject Object(char cType, int nSubtype, int nTile, int x, int yInTile, const char* pPath, int nFlag = 1)
    {
        return CTestObjects::Pictured(m_store, cType, nSubtype, nTile, x, yInTile, nFlag, pPath);
    }
    // Places the objects as one step and selects them in this order.
    std::vector<CObjectRef> PlaceSelected(const std::vector<CGameObject>& objects)
    {
        std::vector<CObjectRef> refs = m_doc.PasteObjects(objects);
        m_doc.Selection().Set(refs);
        return refs;
    }
    // The map as the writer would save it, so comparing two results compares all that reaches a
    // file. A failed write is only recorded, since a gtest ASSERT cannot be used in a function
    // that returns a value.
    QByteArray Bytes() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CMapUtility().WriteMap(m_doc.Map(), buffer));
        return buffer.data();
    }
    int Item(const char* pPath) const { return m_store.FindImage(pPath); }
    // The pointer is not checked, so the ref must name an object that is in the map.
    const CGameObject& At(CObjectRef ref) { return *m_doc.Map().Object(ref); }

    // Declared before m_actions, which holds a pointer to it: members are destroyed in reverse
    // order, so the document goes last.
    CQuarvexEditorDoc m_doc;
    CEditActions m_actions;
    QString m_strStatus;
};

} // namespace

TEST_F(Arrange, EachCommandIsOneStepNamedAfterItThatUndoesAndRedoesByteForByte)
{
    // The three differ in both x and y, so each command has something to move; the check that the
    // bytes changed depends on it.
    const std::vector<CObjectRef> refs =
        PlaceSelected({Object('k', 1, 0, 100, 50, kKey), Object('e', 3, 0, 300, 200, kProbe),
                       Object('d', 2, 1, 500, 100, kStandardDoor)});
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Align Left", [this] { m_actions.Align(EAlign::Left); }},
        {"Align Horizontal Centres", [this] { m_actions.Align(EAlign::HorizontalCentres); }},
        {"Align Right", [this] { m_actions.Align(EAlign::Right); }},
        {"Align Top", [this] { m_actions.Align(EAlign::Top); }},
        {"Align Vertical Centres", [this] { m_actions.Align(EAlign::VerticalCentres); }},
        {"Align Bottom", [this] { m_actions.Align(EAlign::Bottom); }},
        {"Distribute Horizontally", [this] { m_actions.Distribute(EAxis::Horizontal); }},
        {"Distribute Vertically", [this] { m_actions.Distribute(EAxis::Vertical); }},
        {"Replace", [this] { m_actions.ReplaceWith(Item(kGoodie)); }},
    };
    const QByteArray before = Bytes();
    for (const auto& [pszStep, command] : commands) {
        // The index is compared, not the count: from the second round on, the step undone last is
        // still on the stack, and a new one replaces it, leaving the count as it was.
        const int nSteps = m_doc.UndoStack().index();
        command();
        EXPECT_EQ(m_doc.UndoStack().index(), nSteps + 1) << pszStep;
        EXPECT_EQ(m_doc.UndoStack().undoText(), pszStep);
        EXPECT_EQ(m_doc.Selection().Refs(), refs) << pszStep; // the same objects stay selected
        const QByteArray after = Bytes();
        EXPECT_NE(after, before) << pszStep;
        m_doc.UndoStack().undo();
        EXPECT_EQ(Bytes(), before) << pszStep;
        m_doc.UndoStack().redo();
        EXPECT_EQ(Bytes(), after) << pszStep;
        // Back to the placed objects, so that every command starts from the same map and none
        // finds its work done by the one before.
        m_doc.UndoStack().undo();
        m_doc.Selection().Set(refs);
    }
}

TEST_F(Arrange, OnlyTheObjectsThatMoveAreInTheStepAndAStepOfNoneIsNone)
{
    // The left edges are 100, 100 and 300, so aligning left moves the third object alone.
    const std::vector<CObjectRef> refs = PlaceSelected(
        {Object('k', 1, 0, 100, 50, kKey), Object('g', 23, 0, 100, 200, kGoodie), Object('k', 1, 1, 300, 10, kKey)});
    m_actions.Align(EAlign::Left);
    EXPECT_EQ(m_strStatus, "1 object(s) aligned.");
    // Made after the alignment, so it counts the undo alone. The signal's first argument lists the
    // objects of the step.
    QSignalSpy spy(&m_doc, &CQuarvexEditorDoc::StepApplied);
    m_doc.UndoStack().undo();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<std::vector<CObjectRef>>(), std::vector<CObjectRef>{refs[2]});

    m_doc.Selection().Set({refs[0], refs[1]});
    const int nSteps = m_doc.UndoStack().count();
    m_actions.Align(EAlign::Left);
    EXPECT_EQ(m_doc.UndoStack().count(), nSteps);
    // A step pushed here would take the place of the undone one and leave the count the same; only
    // the redo text would show it.
    EXPECT_EQ(m_doc.UndoStack().redoText(), "Align Left"); // nothing was dropped either
    EXPECT_EQ(m_strStatus, "Nothing moved: the objects are already aligned, or as near as their tiles let them go.");
}

// The document's pass over a selection works each alignment out on its own: it must put every
// object where the group's arrangement does, the held ones included.
TEST_F(Arrange, EachAlignmentPutsEveryObjectWhereTheGroupsArrangementDoes)
{
    // The objects reach the limits: the first lies at the map's top left corner, and the 15 x 9
    // one ends exactly at 800 across and 360 down in the last tile. Its odd size also puts the
    // rounding of centres to the test.
    const std::vector<CObjectRef> refs = PlaceSelected(
        {Object('k', 1, 0, 0, 0, kKey), Object('e', 3, 0, 700, 300, kProbe), Object('d', 2, 1, 380, 120, kStandardDoor),
         Object('g', 23, 2, 785, 351, kOdd), Object('k', 1, 2, 10, 200, kKey)});
    // Forgets the placing but keeps the objects, so the undo at the end of each round can take
    // back nothing but an alignment.
    m_doc.UndoStack().clear();
    for (const EAlign eAlign : {EAlign::Left, EAlign::HorizontalCentres, EAlign::Right, EAlign::Top,
                                EAlign::VerticalCentres, EAlign::Bottom}) {
        std::vector<const CGameObject*> objects;
        for (CObjectRef ref : refs)
            objects.push_back(&At(ref));
        int nHeld = 0;
        // Worked out before the command runs, because the pointers lead to the map's own objects,
        // which the alignment then moves.
        const std::vector<QPoint> expected = CArrangement::Aligned(objects, eAlign, &nHeld);
        m_actions.Align(eAlign);
        for (size_t i = 0; i < refs.size(); ++i)
            EXPECT_EQ(QPoint(At(refs[i]).m_nX, At(refs[i]).m_nY), expected[i]) << static_cast<int>(eAlign) << " " << i;
        // Holds both ways: the message gives the number held when there are some, and has no such
        // part when there are none.
        EXPECT_EQ(m_strStatus.contains(QString("; %1 could not go all the way").arg(nHeld)), nHeld > 0)
            << static_cast<int>(eAlign) << ": " << m_strStatus.toStdString();
        m_doc.UndoStack().undo();
        m_doc.Selection().Set(refs);
    }
}

TEST_F(Arrange, TheStatusBarSaysHowManyCouldNotGoAllTheWay)
{
    // The topmost edge is 300, in tile 0. The objects at 370 and 820 would have to leave their
    // tiles to reach it, so they stop at their tiles' tops, 360 and 720. Both count as aligned and
    // as held; the two already at 300 count as neither.
    PlaceSelected({Object('k', 1, 0, 100, 300, kKey), Object('k', 1, 1, 200, 10, kKey),
                   Object('k', 1, 2, 300, 100, kKey), Object('k', 1, 0, 400, 300, kKey)});
    m_actions.Align(EAlign::Top);
    EXPECT_EQ(m_strStatus, "2 object(s) aligned; 2 could not go all the way: each object stays inside its own tile.");
    // The selection keeps the order it was set in, not map order: 1 and 2 are the objects of tiles
    // 1 and 2, though the fourth one placed lies in tile 0.
    EXPECT_EQ(At(m_doc.Selection().Refs()[1]).m_nY, 360);
    EXPECT_EQ(At(m_doc.Selection().Refs()[2]).m_nY, 720);
}

TEST_F(Arrange, TooFewSelectedOrNoItemIsNoStep)
{
    const std::vector<CObjectRef> refs = PlaceSelected(
        {Object('k', 1, 0, 100, 50, kKey), Object('g', 23, 0, 300, 200, kGoodie), Object('k', 1, 1, 500, 10, kKey)});
    // With the placing forgotten, the count stays 0 through all the cases unless one of them
    // pushes a step.
    m_doc.UndoStack().clear();
    const std::tuple<const char*, std::vector<CObjectRef>, std::function<void()>> cases[] = {
        {"align one", {refs[0]}, [this] { m_actions.Align(EAlign::Right); }},
        {"distribute two", {refs[0], refs[1]}, [this] { m_actions.Distribute(EAxis::Horizontal); }},
        {"replace none", {}, [this] { m_actions.ReplaceWith(Item(kGoodie)); }},
        {"replace with no item", refs, [this] { m_actions.ReplaceWith(-1); }},
    };
    for (const auto& [pszName, selected, command] : cases) {
        m_doc.Selection().Set(selected);
        command();
        EXPECT_EQ(m_doc.UndoStack().count(), 0) << pszName;
    }
}

// A door that stays a door keeps its key, a gate its marker; anything else takes the item's
// values as placing it would. The new centre is over the old one, held inside the old tile.
TEST_F(Arrange, ReplaceTakesTheItemInPlaceKeepingKeysAndMarkers)
{
    // The expected place follows from the centres. The odd rock has halves of 7 and 4, so 113 and
    // 106 put its centre at 120, 110, that of the key it replaces. In the corner case the centre
    // cannot be kept: the probe is pushed back to 736, 328 to fit in the tile.
    const struct {
        const char* pszName;
        CGameObject old;
        const char* pItem;
        bool bKeepsSubtype;
        int nX, nYInTile;
    } cases[] = {
        {"door by door keeps its key", Object('d', 2, 1, 100, 50, kStandardDoor), kRustyDoor, true, 100, 50},
        {"gate by gate keeps its marker", Object('h', 3, 1, 100, 50, kGate, 0), kGate, true, 100, 50},
        {"enemy by door takes the door's", Object('e', 3, 1, 200, 100, kProbe), kStandardDoor, false, 212, 106},
        {"door by gate takes the gate's", Object('d', 2, 1, 100, 50, kStandardDoor), kGate, false, 100, 50},
        {"key by goodie: centre kept", Object('k', 2, 1, 100, 100, kKey), kGoodie, false, 116, 106},
        {"odd sizes: halves truncate", Object('k', 1, 1, 100, 100, kKey), kOdd, false, 113, 106},
        {"at the tile's corner: held inside", Object('g', 23, 1, 792, 352, kGoodie), kProbe, false, 736, 328},
    };
    for (const auto& c : cases) {
        // Objects of earlier cases stay in tile 1, so the ref differs from case to case and is
        // taken from the placing.
        const CObjectRef ref = PlaceSelected({c.old})[0];
        // Made after the placing, whose own edit would otherwise be counted too.
        QSignalSpy edited(&m_doc, &CQuarvexEditorDoc::TilesEdited);
        m_actions.ReplaceWith(Item(c.pItem));
        // What a newly placed item would hold. Type, flag, size and picture must match it in every
        // case, even where the subtype is kept from the old object.
        const CGameObject item = CObjectPictures(m_store).NewObject(Item(c.pItem));
        const CGameObject& o = At(ref);
        EXPECT_EQ(o.m_strImagePath, c.pItem) << c.pszName;
        EXPECT_EQ(std::make_tuple(o.m_cType, o.m_nFlag, o.m_nWidth, o.m_nHeight, o.m_nImageIndex),
                  std::make_tuple(item.m_cType, item.m_nFlag, item.m_nWidth, item.m_nHeight, item.m_nImageIndex))
            << c.pszName;
        EXPECT_EQ(o.m_nSubtype, c.bKeepsSubtype ? c.old.m_nSubtype : item.m_nSubtype) << c.pszName;
        // All the cases lie in tile 1, which begins at 360, so subtracting that gives the y within
        // the tile.
        EXPECT_EQ(std::make_tuple(o.m_nTile, o.m_nX, o.m_nY - 360), std::make_tuple(1, c.nX, c.nYInTile)) << c.pszName;
        EXPECT_EQ(m_doc.Selection().Refs(), std::vector<CObjectRef>{ref}) << c.pszName;
        ASSERT_EQ(edited.count(), 1) << c.pszName; // the issues were checked again with it
        EXPECT_EQ(edited[0][0].value<std::vector<int>>(), std::vector<int>{1}) << c.pszName;
        EXPECT_EQ(m_strStatus, "1 object(s) replaced.");
    }
    EXPECT_EQ(m_doc.UndoStack().undoText(), "Replace");
}
