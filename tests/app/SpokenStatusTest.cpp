#include "app/CMainFrame.h"
#include "app/CSpokenStatus.h"
#include "document/CQuarvexEditorDoc.h"
#include "resources/CommandIds.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <functional>

using namespace CommandIds;

namespace {

// What a screen reader is told: the focus moving to an item, its name and whose item it is.
struct SSpoken {
    QString strText;
    QObject* pOwner; // the control whose unnamed status bar holds the item
    bool bFocused;
    QRect rect;
};

// A map with two enemies and a goodie, the map view with the keyboard, and a screen reader's ear.
class SpokenStatus : public CEditorFixture {
protected:
    void SetUp() override
    {
        CEditorFixture::SetUp();
        m_pView = NewView(30);
        ASSERT_NE(m_pView, nullptr);
        CQuarvexEditorDoc& doc = m_pView->Document();
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), 'e', 3, 0, 100, 40));
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), 'e', 3, 2, 500, 200));
        doc.PlaceObject(PicturedObject(m_pView->ImageStore(), 'g', 1, 2, 300, 100));
        doc.UndoStack().clear();
        m_pView->setAttribute(Qt::WA_UnderMouse, false);
        // The editor is the active window: a screen reader hears the window it is in.
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame.get()));
        m_pView->setFocus();
        // The offscreen platform has no screen reader to send the focus event to: what is told is
        // read from the item sent.
        QObject::connect(m_pFrame->findChild<CSpokenStatus*>(), &CSpokenStatus::Spoken, [this](QAccessible::Id nItem) {
            QAccessibleInterface* p = QAccessible::accessibleInterface(nItem);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->object(), nullptr); // an item of its own, not a stand-in for a control
            QAccessibleInterface* pBar = p->parent();
            ASSERT_NE(pBar, nullptr);
            EXPECT_EQ(pBar->role(), QAccessible::StatusBar);
            EXPECT_EQ(pBar->text(QAccessible::Name), "");
            m_spoken.push_back({p->text(QAccessible::Name), pBar->parent() ? pBar->parent()->object() : nullptr,
                                p->state().focused != 0, p->rect()});
        });
    }
    // What was spoken once the notes had paused, and nothing after it.
    std::vector<SSpoken> Heard()
    {
        if (QTest::qWaitFor([this] { return !m_spoken.empty(); }, 5000))
            QTest::qWait(CSpokenStatus::kQuietMilliseconds * 2);
        return std::exchange(m_spoken, {});
    }
    QString Shown() const { return m_pFrame->statusBar()->currentMessage(); }

    CQuarvexEditorView* m_pView = nullptr;
    std::vector<SSpoken> m_spoken;
};

} // namespace

// Before, the map's changes reached a screen reader only as a changed description, which Orca
// drops: a blind designer heard nothing of N, an arrow, Delete or Undo.
TEST_F(SpokenStatus, EachEditInTheMapIsSpokenInTheStatusBarsWords)
{
    const QString warhawk = m_pView->ImageStore().GetLabel(m_pView->GameMap()->m_vecTiles[0][0].m_nImageIndex);
    ASSERT_FALSE(warhawk.isEmpty());
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [this, k, m] { QTest::keyClick(m_pView, k, m); };
    };
    const auto command = [this](int nCommand) {
        return [this, nCommand] {
            // The editor-wide commands, and those of the Kinds menus, which are not in the table.
            for (QAction* pAction : m_pFrame->findChildren<QAction*>()) {
                if (pAction->data().toInt() == nCommand)
                    return pAction->trigger();
            }
            FAIL() << "no command " << nCommand;
        };
    };
    const struct {
        const char* pszWhat;
        std::function<void()> press;
        QString strSaid;
    } cases[] = {
        {"N", key(Qt::Key_N), warhawk + ", tile 0, x 100, y 40."},
        {"Shift+Right", key(Qt::Key_Right, Qt::ShiftModifier), "Moved: " + warhawk + ", tile 0, x 101, y 40."},
        {"Select All", command(kEditSelectAll), "3 object(s) selected."},
        {"Align Left", command(kAlignLeft), "2 object(s) aligned."},
        {"Undo", command(kEditUndo), "Undone: Align Left; 2 object(s) selected."},
        {"Redo", command(kEditRedo), "Redone: Align Left; 2 object(s) selected."},
        {"Select All again", command(kEditSelectAll), "3 object(s) selected."},
        {"Delete", command(kEditClear), "3 object(s) deleted: Goodies 1, Enemies 2."},
        {"Undo Delete", command(kEditUndo), "Undone: Delete; 3 object(s) selected."},
        {"Select None", command(kSelectNone), "No objects selected."},
        {"Lock Enemies", command(kLockKind + 2), "Enemies locked."},
        {"Unlock All Kinds", command(kUnlockAllKinds), "Every kind is unlocked."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        c.press();
        const std::vector<SSpoken> heard = Heard();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].strText, c.strSaid);
        EXPECT_EQ(heard[0].strText, Shown());
        // An item of the control that has the keyboard, which takes the focus: what Orca speaks.
        EXPECT_EQ(heard[0].pOwner, QApplication::focusWidget());
        EXPECT_TRUE(heard[0].bFocused);
        // And the status bar's own label holds the words, for a screen reader that reads the bar.
        EXPECT_EQ(m_pFrame->findChild<QLabel*>("ReadyLabel")->text(), c.strSaid);
    }
    // Insert, with no pointer over the map: what was placed and where.
    QTest::keyClick(m_pView, Qt::Key_Insert);
    const std::vector<SSpoken> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].strText.startsWith("Placed ")) << heard[0].strText.toStdString();
    EXPECT_EQ(heard[0].strText, Shown());
}

// Orca takes an item with the name and place of the one it spoke last for the same, and says
// nothing: Select All pressed twice is spoken twice.
TEST_F(SpokenStatus, TheSameSentenceTwiceIsSpokenTwice)
{
    std::vector<SSpoken> heard;
    for (int i = 0; i < 3; ++i) {
        m_pFrame->Action(kEditSelectAll)->trigger();
        for (const SSpoken& s : Heard())
            heard.push_back(s);
    }
    ASSERT_EQ(heard.size(), 3u);
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].strText, heard[0].strText);
        EXPECT_NE(heard[i].rect, heard[i - 1].rect);
    }
}

TEST_F(SpokenStatus, AHeldArrowKeySpeaksWhereItEndedOnly)
{
    QTest::keyClick(m_pView, Qt::Key_N);
    Heard();
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(m_pView, Qt::Key_Right, Qt::ShiftModifier);
    const std::vector<SSpoken> heard = Heard();
    // One sentence, unless a slow machine paused between two steps: never one a step.
    ASSERT_FALSE(heard.empty());
    EXPECT_LE(heard.size(), 2u);
    EXPECT_TRUE(heard.back().strText.endsWith(", tile 0, x 112, y 40.")) << heard.back().strText.toStdString();
}
