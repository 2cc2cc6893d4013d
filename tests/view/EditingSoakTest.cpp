// A seeded random run of editing events on the real view. After every event the map's invariants
// must hold; after every Save the file must read back as the map in memory, field for field.
// QUARVEX_SOAK_SEED and QUARVEX_SOAK_EVENTS choose another run (scripts/soak.sh); a failure names
// the seed and the event so that it can be replayed.
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "dialogs/CGoToTileDlg.h"
#include "dialogs/CTilePaletteDialog.h"
#include "docks/CIssuesDock.h"
#include "docks/CObjectTableModel.h"
#include "docks/CObjectsDock.h"
#include "document/CQuarvexEditorDoc.h"
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"
#include "model/CObjectPlacement.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>
#include <random>
#include <set>
#include <tuple>

using namespace CommandIds;

namespace {

constexpr int kTiles = 12;
// Placing and pasting stop here, so that each event's checks stay cheap.
constexpr size_t kMaxObjects = 1500;

using ObjectFields = std::tuple<int, char, int, int, int, int, int, int, int, std::string>;

// Puts an object's fields into one tuple so that == compares them all at once. A field added to
// CGameObject is compared only once it stands both in ObjectFields and here, in the same order.
ObjectFields Fields(const CGameObject& o)
{
    return {o.m_nTile, o.m_cType,  o.m_nSubtype, o.m_nX,          o.m_nY,
            o.m_nFlag, o.m_nWidth, o.m_nHeight,  o.m_nImageIndex, o.m_strImagePath};
}

// Two results are equal when the maps have as many tiles and each tile lists equal objects in the
// same order. A tile without objects still adds an empty list, so the result for a map with tiles
// is never empty; OpenAndCompare relies on that.
std::vector<std::vector<ObjectFields>> AllFields(const CGameMap& map)
{
    std::vector<std::vector<ObjectFields>> tiles;
    for (const CTileList& list : map.m_vecTiles) {
        tiles.emplace_back();
        for (const CGameObject& o : list)
            tiles.back().push_back(Fields(o));
    }
    return tiles;
}

// atoi gives 0 for text that does not begin with a number, so a variable set to a word means 0 and
// not the default.
int EnvInt(const char* pName, int nDefault)
{
    const char* p = std::getenv(pName);
    return p ? std::atoi(p) : nDefault;
}

class EditingSoak : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(kTiles);
        ASSERT_NE(m_pView, nullptr);
        m_pView->GameMap()->m_strBackgroundName = "nebula.bmp";
        m_eAnswer = QMessageBox::Discard; // Open Game Map over unsaved edits
        m_strFile = m_dir.filePath("soak.txt");
        // Taken last, after the background name is set straight into the map, so that undoing
        // everything at the end is compared with the map the events really started from.
        m_baseBytes = MapBytes();
    }
    QByteArray MapBytes() const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CMapUtility().WriteMap(*m_pView->GameMap(), buffer));
        return buffer.data();
    }

    // Both ends are included. Every draw comes from m_rng, so one draw more or fewer anywhere
    // shifts all the events after it, and a seed noted earlier then stands for another run.
    int Random(int nLow, int nHigh) { return std::uniform_int_distribution<int>(nLow, nHigh)(m_rng); }
    // Reaches 20 pixels past each side of a 1000 x 900 window, so that some events land outside
    // it. The braces fix the order of the draws: x first, then y.
    QPoint RandomClient() { return {Random(-20, 1020), Random(-20, 920)}; }
    QPoint ToClient(QPoint ptMap) const { return ptMap - m_pView->ScrollPosition(); }

    // Qt wants two answers: the button that caused the event, which is none for a move, and the
    // buttons still down after it, which are none for a release. sendEvent returns after the view
    // has handled the event, so the map can be checked at once.
    void Mouse(QEvent::Type type, QPoint ptClient, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(ptClient);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_pView->viewport(), &event);
    }
    void Key(int nKey)
    {
        QKeyEvent event(QEvent::KeyPress, nKey, Qt::NoModifier);
        QApplication::sendEvent(m_pView, &event);
    }
    size_t ObjectCount() const
    {
        size_t n = 0;
        for (const CTileList& list : m_pView->GameMap()->m_vecTiles)
            n += list.size();
        return n;
    }

    // One random event; returns its name for the failure message.
    const char* Event();
    const char* Place();
    const char* Drag();
    const char* Properties();
    const char* GoToTile();
    const char* SaveAndCompare();
    const char* OpenAndCompare();

    // The invariants; an empty text when they hold.
    // bDocks: also compare the docks with a fresh pass over the map (a whole pass, so not after
    // every event: a dock gone wrong stays wrong, and the next comparison finds it).
    std::string Broken(bool bDocks) const;
    std::string SelectionOutsideItsTiles() const;
    std::string DocksDisagree() const;

    CQuarvexEditorView* m_pView = nullptr;
    std::mt19937 m_rng;
    QTemporaryDir m_dir;
    QString m_strFile;
    // Event clears this first, and an arrow key or a drag begun on an object sets it. Other events
    // leave it off because a selected object may then rightly overhang its tile, as when a band
    // takes in a freshly placed one.
    bool m_bCheckClamp = false;
    std::string m_strRoundTrip;
    std::vector<std::vector<ObjectFields>> m_vecSaved;
    int m_nRoundTrips = 0;
    // The map where its history starts: at the beginning, or the last Open.
    QByteArray m_baseBytes;
};

// One draw from 0 to 999 picks the event, each test taking what the ones above left. A draw of 560
// fails n < 550 and meets n < 750, so it is an arrow key, as are 200 draws of the 1000; Open, from
// 970 to 974, gets 5.
const char* EditingSoak::Event()
{
    m_bCheckClamp = false;
    const int n = Random(0, 999);
    if (n < 150)
        return Place();
    if (n < 300) {
        const QPoint p = RandomClient();
        Mouse(QEvent::MouseButtonPress, p);
        Mouse(QEvent::MouseButtonRelease, p);
        return "click";
    }
    if (n < 380) {
        const QPoint from = RandomClient();
        const QPoint to = RandomClient();
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, (from + to) / 2);
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to);
        return "band";
    }
    if (n < 550)
        return Drag();
    if (n < 750) {
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        Key(keys[Random(0, 3)]);
        m_bCheckClamp = true;
        return "arrow key";
    }
    if (n < 780) {
        Key(Qt::Key_Delete);
        return "Delete";
    }
    if (n < 820) {
        m_pFrame->Action(kCopyObjects)->trigger();
        return "Copy";
    }
    if (n < 850) {
        // The clipboard's objects are counted before they are added: 1490 in the map and 10 copied
        // make 1500, which is not below the limit, so nothing is pasted. The event is named Paste
        // either way.
        if (ObjectCount() + m_pView->MapClipboardSize() < kMaxObjects)
            m_pFrame->Action(kPasteObjects)->trigger();
        return "Paste";
    }
    if (n < 870)
        return Properties();
    if (n < 880)
        return GoToTile();
    if (n < 900) {
        m_pFrame->Action(Random(0, 1) ? kShowTileBoundaries : kShowTileNumbers)->trigger();
        return "switch";
    }
    if (n < 960) {
        m_pView->ScrollToPosition({0, Random(0, kTiles * CGameMap::kTileHeight)});
        return "scroll";
    }
    if (n < 970)
        return SaveAndCompare();
    if (n < 975)
        return OpenAndCompare();
    if (n < 990) {
        m_pFrame->Action(Random(0, 2) ? kEditUndo : kEditRedo)->trigger();
        return "Undo or Redo";
    }
    QCoreApplication::processEvents(); // paints what changed
    return "paint";
}

const char* EditingSoak::Place()
{
    if (ObjectCount() >= kMaxObjects)
        return "place (skipped: map full)";
    QComboBox* pList = m_pView->Palette()->m_cbObjects;
    // The list must hold an item, since with none the range would run from 0 to -1, which the
    // distribution does not allow.
    pList->setCurrentIndex(Random(0, pList->count() - 1));
    Mouse(QEvent::MouseButtonDblClick, RandomClient(), Qt::RightButton);
    return "place";
}

const char* EditingSoak::Drag()
{
    const std::vector<CGameObject*> selection = m_pView->SelectedObjects();
    QPoint from = RandomClient();
    // With something selected, three drags in four start at the middle of a selected object: one
    // at x 100 and 40 wide is taken at 120. The others start anywhere, and may turn into bands.
    if (!selection.empty() && Random(0, 3) > 0) {
        const CGameObject* p = selection[static_cast<size_t>(Random(0, static_cast<int>(selection.size()) - 1))];
        from = ToClient({p->m_nX + p->m_nWidth / 2, p->m_nY + p->m_nHeight / 2});
    }
    const QPoint ptMap = from + m_pView->ScrollPosition();
    // Asked before the press, while the objects still stand where the press will find them. A
    // press on an object pulls the whole selection into its tiles, so the check holds afterwards;
    // a press on empty space makes a band, which moves nothing.
    m_bCheckClamp = m_pView->GameMap()->ObjectAt(ptMap.x(), ptMap.y()) != nullptr;
    Mouse(QEvent::MouseButtonPress, from);
    QPoint at = from;
    for (int i = Random(1, 4); i > 0; --i) {
        // Now and then far out of the window and back.
        at += Random(0, 4) ? QPoint(Random(-120, 120), Random(-120, 120))
                           : QPoint(Random(-3000, 3000), Random(-900, 900));
        Mouse(QEvent::MouseMove, at);
    }
    Mouse(QEvent::MouseButtonRelease, at);
    return "drag";
}

const char* EditingSoak::Properties()
{
    if (m_pView->Selection().Refs().empty())
        return "properties (nothing selected)";
    const int x = Random(-50, 850);
    const int y = Random(-50, 400);
    AnswerNextDialog<CGameObjectPropertiesDialog>([x, y](CGameObjectPropertiesDialog* p) {
        p->m_editX->setText(QString::number(x));
        p->m_editY->setText(QString::number(y));
        p->accept();
    });
    m_pFrame->Action(kObjectProperties)->trigger();
    return "properties OK";
}

const char* EditingSoak::GoToTile()
{
    const int nTile = Random(0, kTiles + 2);
    AnswerNextDialog<CGoToTileDlg>([nTile](CGoToTileDlg* p) {
        p->m_editTile->setText(QString::number(nTile));
        p->accept();
    });
    m_pFrame->Action(kGoToTile)->trigger();
    return "go to tile";
}

// Saves through the menu command, notes the objects in memory, then reads the file into a map of
// its own, so that the check does not touch the open map. The first thing wrong is kept in
// m_strRoundTrip for Broken to report.
const char* EditingSoak::SaveAndCompare()
{
    const QString file = m_strFile;
    // Save asks for a file only while the window has none.
    if (m_pView->Document().GetPathName().isEmpty()) {
        AnswerNextDialog<QFileDialog>([file](QFileDialog* p) {
            p->selectFile(file);
            // QFileDialog makes its accept protected; through QDialog it is public, and being
            // virtual it still runs the file dialog's own.
            static_cast<QDialog*>(p)->accept();
        });
    }
    m_pFrame->Action(kFileSave)->trigger();
    m_vecSaved = AllFields(*m_pView->GameMap());
    CGameMap again;
    CMapReadReport report;
    m_strRoundTrip.clear();
    if (!CMapUtility().ReadMap(again, file.toStdString(), "images/game/", m_pView->Palette()->m_imageStore, report))
        m_strRoundTrip = "the saved file cannot be read: " + report.ErrorString();
    else if (AllFields(again) != m_vecSaved)
        m_strRoundTrip = "the saved file reads back different objects";
    else if (m_pView->IsModified())
        m_strRoundTrip = "the map is still marked changed after Save";
    ++m_nRoundTrips;
    return "Save";
}

const char* EditingSoak::OpenAndCompare()
{
    // AllFields gives an entry for each tile even with no objects, so this is true just until the
    // first Save.
    if (m_vecSaved.empty())
        return "Open (nothing saved yet)";
    const QString file = m_strFile;
    AnswerNextDialog<QFileDialog>([file](QFileDialog* p) {
        p->selectFile(file);
        static_cast<QDialog*>(p)->accept();
    });
    m_pFrame->Action(kOpenGameMap)->trigger();
    m_strRoundTrip = AllFields(*m_pView->GameMap()) == m_vecSaved ? "" : "the opened map differs from the saved one";
    m_baseBytes = MapBytes(); // the history starts again here
    ++m_nRoundTrips;
    return "Open Game Map";
}

std::string EditingSoak::Broken(bool bDocks) const
{
    if (!m_strRoundTrip.empty())
        return m_strRoundTrip;
    const CGameMap& map = *m_pView->GameMap();
    for (size_t t = 0; t < map.m_vecTiles.size(); ++t) {
        for (const CGameObject& o : map.m_vecTiles[t]) {
            if (o.m_nTile != static_cast<int>(t))
                return "an object of tile list " + std::to_string(t) + " has tile index " + std::to_string(o.m_nTile);
        }
    }
    std::set<CObjectRef> selected;
    for (CObjectRef ref : m_pView->Selection().Refs()) {
        if (!map.Object(ref))
            return "the selection holds a place that is not in the map";
        if (!selected.insert(ref).second)
            return "the selection holds an object twice";
    }
    if (const std::string docks = bDocks ? DocksDisagree() : std::string(); !docks.empty())
        return docks + " (at this event or one of the nine before)";
    return m_bCheckClamp ? SelectionOutsideItsTiles() : std::string();
}

std::string EditingSoak::DocksDisagree() const
{
    // The docks are kept up to date edit by edit; a fresh pass over the map must give the same.
    const CGameMap& map = *m_pView->GameMap();
    const CObjectTableModel& model = *m_pFrame->findChild<CObjectsDock*>()->Model();
    if (model.rowCount() != map.ObjectCount())
        return "the objects table has " + std::to_string(model.rowCount()) + " rows for " +
               std::to_string(map.ObjectCount()) + " objects";
    // Runs on from tile to tile: with 3 objects in tile 0, the first of tile 1 is row 3.
    int nRow = 0;
    for (int t = 0; t < map.m_nTileCount; ++t) {
        for (size_t i = 0; i < map.m_vecTiles[size_t(t)].size(); ++i, ++nRow) {
            if (model.RefAt(nRow) != CObjectRef{t, static_cast<int>(i)})
                return "row " + std::to_string(nRow) + " of the objects table is not the object in map order";
        }
    }
    // A drag moves objects as the pointer goes; its step, and the issues it makes, come at the release.
    if (m_pView->IsDraggingObjects())
        return {};
    CLevelIssues fresh;
    fresh.CheckAll(map);
    CQuarvexEditorDoc& doc = m_pView->Document();
    doc.FinishCheckingIssues(); // a map just opened is checked a slice at a time
    if (doc.Issues().Issues() != fresh.Issues())
        return "the issues dock differs from a fresh check of the map";
    CIssuesDock& dock = *m_pFrame->findChild<CIssuesDock*>();
    // The dock lists 1000 issues at most: 40 issues need 40 lines, 1200 need 1000.
    if (dock.List()->topLevelItemCount() != static_cast<int>(std::min<size_t>(fresh.Issues().size(), 1000)))
        return "the issues dock lists another number of issues than a fresh check of the map";
    return {};
}

// Clamps a copy and looks whether that changed it. Using the editor's own rule also gets objects
// larger than a tile right, which cannot lie wholly inside.
std::string EditingSoak::SelectionOutsideItsTiles() const
{
    for (const CGameObject* p : m_pView->SelectedObjects()) {
        CGameObject clamped = *p;
        CObjectPlacement::Clamp(clamped);
        if (Fields(clamped) != Fields(*p))
            return "a moved object lies outside its tile: (" + std::to_string(p->m_nX) + ", " +
                   std::to_string(p->m_nY) + ") in tile " + std::to_string(p->m_nTile);
    }
    return {};
}

} // namespace

TEST_F(EditingSoak, InvariantsHoldAfterEveryEvent)
{
    const int nSeed = EnvInt("QUARVEX_SOAK_SEED", 20261216);
    const int nEvents = EnvInt("QUARVEX_SOAK_EVENTS", 20000);
    m_rng.seed(static_cast<unsigned>(nSeed));
    for (int i = 0; i < nEvents; ++i) {
        const char* pEvent = Event();
        // The dock comparison comes at events 9, 19, 29 and so on, and at the last one whatever
        // its number, so a run does not end with the docks unchecked.
        const std::string why = Broken(i % 10 == 9 || i + 1 == nEvents);
        ASSERT_EQ(why, "") << "seed " << nSeed << ", event " << i << " (" << pEvent << ")";
    }
    int nUndone = 0;
    // Ends when no step is left, so each Undo must take one step off the stack. The steps go back
    // to the start or to the last Open, which is where m_baseBytes was taken.
    for (; m_pView->Document().UndoStack().canUndo(); ++nUndone)
        m_pFrame->Action(kEditUndo)->trigger();
    EXPECT_EQ(MapBytes(), m_baseBytes) << "seed " << nSeed << ": undoing all " << nUndone << " steps";
    std::cout << nUndone << " steps undone at the end, " << nEvents << " events, " << ObjectCount()
              << " objects at the end, " << m_nRoundTrips << " saves and opens compared\n";
    // A run without a single Save has compared no file. Saves come about once in 100 events, so a
    // QUARVEX_SOAK_EVENTS of a few dozen may well fail here.
    EXPECT_GT(m_nRoundTrips, 0);
}
