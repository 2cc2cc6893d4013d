/*
 * Drives the editor's dialogs as a user would and checks what they leave in their fields, in the
 * map and on screen. A modal dialog is met by a handler armed beforehand: AnswerNextDialog or
 * NewWindow runs it on the dialog once it opens, and the handler must close the dialog so that the
 * call under test can return. The background dialog and the palette belong to a view and stay
 * alive while hidden, so their tests hold on to the pointer and call the slots or emit the signals
 * directly. Keys go to whatever widget has the keyboard wherever the starting focus is itself
 * being tested.
 */
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "catalogue/CObjectPictures.h"
#include "catalogue/CPaletteListing.h"
#include "dialogs/CGoToTileDlg.h"
#include "dialogs/CMessageBox.h"
#include "dialogs/CNewMapDialog.h"
#include "dialogs/CNumberText.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class Dialogs : public CEditorFixture {};

} // namespace

TEST(NumberText, ReadsLikeTheNumberBoxes)
{
    // Each row holds the text, the number expected and whether it overflows. Reading stops at the
    // first character that does not fit, so "12ab" gives 12 without overflow, while a number too
    // large is held at 2147483647 and flagged. The smallest int is written as -2147483647 - 1
    // because 2147483648 alone does not fit an int, even with a minus put before it.
    const std::tuple<const char*, int, bool> rows[] = {
        {"", 0, false},
        {"ab", 0, false},
        {"12ab", 12, false},
        {"  -7", -7, false},
        {"+5", 5, false},
        {"-", 0, false},
        {"2147483647", 2147483647, false},
        {"2147483648", 2147483647, true},
        {"-2147483648", -2147483647 - 1, false},
        {"99999999999999999999", 2147483647, true},
    };
    for (auto [text, value, overflow] : rows) {
        // Starts as the opposite of the expected answer, so ReadInt has to write the flag in both
        // cases; a flag left untouched fails the row.
        bool bOverflow = !overflow;
        EXPECT_EQ(CNumberText::ReadInt(text, &bOverflow), value) << text;
        EXPECT_EQ(bOverflow, overflow) << text;
    }
}

// A question that can throw work away names what Enter and Escape press; the box on screen does
// just that, whatever its own choice would have been (Reload, the first button, before).
TEST(MessageBox, EnterAndEscapePressTheButtonsTheQuestionNames)
{
    const struct {
        // The last row has no button that means cancel, and Escape still has to press the one
        // named for it, Yes.
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton eDefault, eEscape;
    } rows[] = {
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No},
        {QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save, QMessageBox::Cancel},
        {QMessageBox::Yes | QMessageBox::Discard, QMessageBox::Yes, QMessageBox::Yes},
    };
    for (const auto& r : rows) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            // The answer is armed before Ask, which returns only once the box has been closed. The
            // key is captured by value because the handler runs later, from inside that call.
            AnswerNextDialog<QMessageBox>([key](QMessageBox* p) { QTest::keyClick(p, key); });
            const QMessageBox::StandardButton eAnswer =
                CMessageBox::Ask(nullptr, "Throw it away?", "Test", r.buttons, {}, {}, r.eDefault, r.eEscape);
            EXPECT_EQ(eAnswer, key == Qt::Key_Return ? r.eDefault : r.eEscape) << int(r.buttons) << " " << key;
        }
    }
}

TEST_F(Dialogs, NewMapDefaultsAndResults)
{
    // The backgrounds offered come from the picture folder passed in, so the names checked below
    // are those of the fixture's set. The list shows them without their extension.
    CNewMapDialog dlg(m_set.Dir(), m_pFrame.get());
    EXPECT_EQ(dlg.windowTitle(), "New Map");
    EXPECT_EQ(dlg.m_editMapName->text(), "New Map");
    EXPECT_EQ(dlg.m_editTileCount->text(), "200");
    EXPECT_EQ(dlg.m_editCodeKeyTileA->text(), "75");
    EXPECT_EQ(dlg.m_editCodeKeyTileB->text(), "50");
    EXPECT_EQ(dlg.m_editCodeKeyTileC->text(), "25");
    ASSERT_EQ(dlg.m_cbBackground->count(), 2);
    EXPECT_EQ(dlg.m_cbBackground->itemText(0), "nebula");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    ASSERT_NE(dlg.focusWidget(), nullptr);
    EXPECT_EQ(dlg.focusWidget()->objectName(), "m_editMapName"); // the name is typed first
    // Number boxes take whole numbers only.
    QTest::keyClicks(dlg.m_editTileCount, "x-");
    // Both characters are refused: the letter anywhere, and the minus because setText leaves the
    // cursor behind "200", where a whole number cannot have one.
    EXPECT_EQ(dlg.m_editTileCount->text(), "200");
    dlg.m_editTileCount->clear();
    // setText does not pass through the keyboard's filter. The -1 must come out of accept()
    // unchanged, whereas the emptied tile count becomes 0.
    dlg.m_editCodeKeyTileA->setText("-1");
    dlg.m_cbBackground->setCurrentIndex(1);
    dlg.accept();
    EXPECT_EQ(dlg.m_nTileCount, 0);
    EXPECT_EQ(dlg.m_nCodeKeyTileA, -1);
    EXPECT_EQ(dlg.m_nBackgroundIndex, 1);
    // The stored name keeps the extension that the drop-down leaves out, and both lists share one
    // index.
    EXPECT_EQ(dlg.m_vecBackgroundFiles[1], "starfield.bmp");
}

// Before, the keyboard started on Generate Map: the first space typed made the map and lost the name.
TEST_F(Dialogs, NewMapTakesTheNameTypedAtOnceAndEnterGenerates)
{
    CNewMapDialog dlg(m_set.Dir(), m_pFrame.get());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Typed into whichever widget has the keyboard, not into the name box by name, so a wrong
    // starting focus fails here. The spaces matter: on a button a space is a press, which would
    // close the dialog halfway through the name.
    QTest::keyClicks(dlg.focusWidget(), "Level 3 Ambush");
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The typed name has replaced the default; had it been added to it, "New Map" would still be
    // part of the text.
    EXPECT_EQ(dlg.m_strMapName, "Level 3 Ambush");
}

TEST_F(Dialogs, NewMapEnterAtOnceGivesTheDefaults)
{
    CNewMapDialog dlg(m_set.Dir(), m_pFrame.get());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Enter with nothing typed must accept the dialog and fill the result fields from the
    // untouched boxes, the first background included.
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strMapName, "New Map");
    EXPECT_EQ(dlg.m_nTileCount, 200);
    EXPECT_EQ(std::tuple(dlg.m_nCodeKeyTileA, dlg.m_nCodeKeyTileB, dlg.m_nCodeKeyTileC), std::tuple(75, 50, 25));
    EXPECT_EQ(dlg.m_nBackgroundIndex, 0);
    EXPECT_EQ(dlg.m_vecBackgroundFiles[0], "nebula.bmp");
}

TEST_F(Dialogs, NewMapBuildsTheMapFromTheDialog)
{
    // NewWindow opens the dialog, hands it to this function and returns the window built from it.
    // Boxes not touched here keep their defaults, which is why 200, 75 and 25 are expected below.
    CChildFrame* pFrame = NewWindow([](CNewMapDialog* p) {
        p->m_editMapName->setText("Level 9");
        p->m_editCodeKeyTileB->setText("-1");
        p->m_cbBackground->setCurrentIndex(1);
        p->accept();
    });
    const CGameMap& map = *pFrame->View()->GameMap();
    EXPECT_EQ(map.m_strName, "Level 9");
    EXPECT_EQ(map.m_nTileCount, 200);
    // The map holds one list of objects for each tile, so the vector's size has to agree with the
    // count.
    EXPECT_EQ(map.m_vecTiles.size(), 200u);
    EXPECT_EQ(map.m_nCodeKeyTileA, 75);
    EXPECT_EQ(map.m_nCodeKeyTileB, -1);
    EXPECT_EQ(map.m_nCodeKeyTileC, 25);
    EXPECT_EQ(map.m_strBackgroundName, "starfield.bmp");
    // The path is relative to the game folder and uses forward slashes; the size checked next
    // shows that the picture was really loaded.
    EXPECT_EQ(map.m_strBackgroundPath, "images/game/backgrounds/starfield.bmp");
    EXPECT_EQ(map.m_bmpBackground.size(), QSize(800, 360));
}

TEST_F(Dialogs, TileCountsOutsideTheMapsLimitsAreBrought)
{
    // Each pair holds the text and the tile count expected. 99999999999 is too large for an int
    // and ends at the map's maximum, and -5 ends at 0.
    for (auto [text, tiles] : {std::pair{"99999999999", CGameMap::kMaxTileCount}, std::pair{"-5", 0}}) {
        // The text is copied with an initialiser because a structured binding cannot be captured
        // by name before C++20.
        CChildFrame* pFrame = NewWindow([text = text](CNewMapDialog* p) {
            p->m_editTileCount->setText(text); // as if pasted past the box's filter
            p->accept();
        });
        EXPECT_EQ(pFrame->View()->GameMap()->m_nTileCount, tiles) << text;
        pFrame->close();
    }
}

TEST_F(Dialogs, WithoutBackgroundsTheMapHasNoneAndTheUserIsTold)
{
    // The files have to go before NewWindow, since the dialog fills its list when it is opened.
    for (const char* name : {"nebula.bmp", "starfield.bmp"})
        ASSERT_TRUE(QFile::remove(QString::fromStdString(m_set.Path(std::string("images/game/backgrounds/") + name))));
    // Starts at 0, a valid index, so the -1 checked below can only have come from the dialog.
    int nIndex = 0;
    CChildFrame* pFrame = NewWindow([&nIndex](CNewMapDialog* p) {
        EXPECT_EQ(p->m_cbBackground->count(), 0);
        p->accept();
        nIndex = p->m_nBackgroundIndex;
    });
    EXPECT_EQ(nIndex, -1);
    EXPECT_TRUE(pFrame->View()->GameMap()->m_strBackgroundName.empty());
    // Stops here unless there is exactly one message, since the next lines read the first entry.
    ASSERT_EQ(m_vecMessages.size(), 1u);
    EXPECT_EQ(m_vecMessages[0].strText, "Could not find background tile images");
    EXPECT_EQ(m_vecMessages[0].strCaption, "background tiles");
}

TEST_F(Dialogs, SetBackgroundTileAppliesWithOkAndKeepsTheChoiceOnCancel)
{
    CQuarvexEditorView* pView = NewView(3);
    // One dialog serves the view throughout. It exists hidden before the command is used, and the
    // command returns while it is open, so the test can go on working with it.
    CSetBackgroundTileDialog* pDlg = pView->SetBackgroundDialog();
    EXPECT_FALSE(pDlg->isVisible());
    EXPECT_EQ(pDlg->windowTitle(), "Set Background Tile");
    EXPECT_EQ(pDlg->m_nBackgroundIndex, 0);
    pView->OnSetBackgroundTile();
    EXPECT_TRUE(pDlg->isVisible());
    pDlg->m_cbBackground->setCurrentIndex(1);
    pDlg->accept();
    EXPECT_FALSE(pDlg->isVisible());
    EXPECT_EQ(pDlg->m_nBackgroundIndex, 1);
    EXPECT_EQ(pView->GameMap()->m_strBackgroundName, "starfield.bmp");
    // The new background must be painted as well as named: this point of the view has to show its
    // grey.
    EXPECT_EQ(Grab(pView).pixel(400, 100), qRgb(0x20, 0x20, 0x20));

    pView->OnSetBackgroundTile();
    EXPECT_EQ(pDlg->m_cbBackground->currentIndex(), 1);
    // The drop-down is moved to 0 and then cancelled. The index that counts stays at 1, because
    // only OK carries the drop-down's choice over to it and to the map.
    pDlg->m_cbBackground->setCurrentIndex(0);
    pDlg->reject();
    EXPECT_EQ(pDlg->m_nBackgroundIndex, 1);
    EXPECT_EQ(pView->GameMap()->m_strBackgroundName, "starfield.bmp");
    pView->OnSetBackgroundTile(); // it opens on the map's background, whatever was left in it
    EXPECT_EQ(pDlg->m_cbBackground->currentIndex(), 1);
}

TEST_F(Dialogs, PaletteListsEveryPictureAndShowsThePickedOne)
{
    CQuarvexEditorView* pView = NewView(1);
    CTilePaletteDialog* pPalette = pView->Palette();
    const auto items = CPaletteListing::List(m_set.Dir());
    ASSERT_EQ(pPalette->m_cbObjects->count(), static_cast<int>(items.size()));
    // The sum is 233, so the last index is 232, where "launcher" is expected.
    EXPECT_EQ(pPalette->m_cbObjects->count(), 153 + 24 + 48 + 8);
    EXPECT_EQ(pPalette->m_cbObjects->itemText(0), "alien_beam");
    EXPECT_EQ(pPalette->m_cbObjects->itemText(pPalette->m_cbObjects->count() - 1), "launcher");
    EXPECT_EQ(pPalette->m_nCurrentObject, 0);
    // From the start the picture of the item a double right click places shows.
    EXPECT_EQ(pPalette->m_ctlPicture->pixmap().size(), pPalette->m_imageStore.GetImageBitmap(0).size());
    // With no object selected the label carries no number.
    EXPECT_EQ(pPalette->m_staticTileNumber->text(), "Tile Number:");

    const int nKey = pPalette->m_cbObjects->findText("key_b");
    pPalette->m_cbObjects->setCurrentIndex(nKey);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test sends it itself. The palette takes its pick from that signal.
    emit pPalette->m_cbObjects->activated(nKey);
    EXPECT_EQ(pPalette->m_nCurrentObject, nKey);
    EXPECT_EQ(pPalette->m_ctlPicture->pixmap().size(), QSize(40, 20));
    EXPECT_EQ(pPalette->m_imageStore.GetImagePath(nKey), "images/game/key_b.bmp");
}

TEST_F(Dialogs, AboutBox)
{
    // Stays false when the box never appears or when its title or text is wrong, so one check
    // covers them all.
    bool bSeen = false;
    AnswerNextDialog<QDialog>([&bSeen](QDialog* p) {
        // The list of labels is tested for being empty before back() is used on it.
        bSeen = p->windowTitle() == "About QuarvexEditor" && !p->findChildren<QLabel*>().isEmpty() &&
                p->findChildren<QLabel*>().back()->text() == "QuarvexEditor Version 1.0";
        p->accept();
    });
    m_pFrame->Action(57664)->trigger();
    EXPECT_TRUE(bSeen);
}

TEST(GoToTile, TheNumberTypedAtOnceGoesIntoTheBoxAndEnterPressesOk)
{
    CGoToTileDlg dlg(nullptr);
    dlg.m_editTile->setText("7");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    ASSERT_EQ(dlg.focusWidget(), dlg.m_editTile);
    QTest::keyClicks(dlg.focusWidget(), "42"); // replaces what was there
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // 42 and not 742: the 7 set beforehand was selected when the box got the keyboard, so typing
    // replaced it.
    EXPECT_EQ(dlg.m_nTile, 42);
}

TEST_F(Dialogs, PalettePicturesFilterByNameAndPickLikeTheDropDown)
{
    CQuarvexEditorView* pView = NewView(1);
    CTilePaletteDialog* pPalette = pView->Palette();
    QListWidget* pList = pPalette->m_listPictures;
    int nPictures = 0;
    QStringList headings;
    for (int i = 0; i < pList->count(); ++i) {
        // Pictures carry a value under UserRole and headings do not; the loops below tell the two
        // apart the same way.
        if (pList->item(i)->data(Qt::UserRole).isValid())
            ++nPictures;
        else
            headings << pList->item(i)->text();
    }
    EXPECT_EQ(nPictures, pPalette->m_cbObjects->count());
    EXPECT_EQ(headings, (QStringList{"Background objects", "Goodies", "Enemies", "Fixed pictures"}));
    // Each heading has a row of its own, wide enough for its text; its pictures start below it.
    pPalette->resize(260, 600);
    // Item rectangles mean something only after the list has been laid out at its new narrow
    // width, so it is shown and its events are handled first.
    pPalette->show();
    QCoreApplication::processEvents();
    // Stops one short of the end because each heading is compared with the item after it.
    for (int i = 0; i + 1 < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        if (pItem->data(Qt::UserRole).isValid())
            continue;
        const QRect heading = pList->visualItemRect(pItem);
        EXPECT_GE(heading.width(), pList->fontMetrics().horizontalAdvance(pItem->text()))
            << pItem->text().toStdString();
        EXPECT_GE(pList->visualItemRect(pList->item(i + 1)).top(), heading.bottom()) << pItem->text().toStdString();
        if (i > 0) {
            EXPECT_GE(heading.top(), pList->visualItemRect(pList->item(i - 1)).bottom());
        }
    }

    const int nBefore = pPalette->m_nCurrentObject;
    emit pList->itemClicked(pList->item(0)); // a heading picks nothing
    EXPECT_EQ(pPalette->m_nCurrentObject, nBefore);

    // Typed in capitals although the names are in small letters: the filter must ignore case.
    QTest::keyClicks(pPalette->m_editFilter, "KEY_");
    QListWidgetItem* pKeyB = nullptr;
    for (int i = 0; i < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const bool bPicture = pItem->data(Qt::UserRole).isValid();
        const bool bKey = pItem->toolTip().startsWith("key_");
        // A picture is hidden unless its name, held in the tooltip, starts with "key_". A heading
        // is hidden once no picture under it is left, so only "Fixed pictures" stays, the group
        // that holds the keys.
        EXPECT_EQ(pItem->isHidden(), bPicture ? !bKey : pItem->text() != "Fixed pictures")
            << pItem->toolTip().toStdString();
        if (pItem->toolTip() == "key_b")
            pKeyB = pItem;
    }
    ASSERT_NE(pKeyB, nullptr);
    emit pList->itemClicked(pKeyB);
    const int k = pPalette->m_cbObjects->findText("key_b");
    EXPECT_EQ(pPalette->m_nCurrentObject, k);
    EXPECT_EQ(pPalette->m_cbObjects->currentIndex(), k);
}

namespace {

// Whether the thumbnail of picture nIndex is framed in the highlight colour, as drawn.
bool Framed(CTilePaletteDialog* pPalette, int nIndex)
{
    // Looks at the middle of each side, one pixel inside the item. For an item at 0,0 and 50 x 50
    // in size the points are (24,1), (1,24), (24,48) and (48,24), and all four must have the
    // highlight colour.
    QListWidget* pList = pPalette->m_listPictures;
    const QImage image = pList->viewport()->grab().toImage();
    const QRect rect = pList->visualItemRect(pPalette->PictureItem(nIndex));
    // Taken from the active group, so the frame must have the full colour even while the list is
    // without the keyboard.
    const QColor highlight = pList->palette().color(QPalette::Active, QPalette::Highlight);
    const QPoint probes[] = {{rect.center().x(), rect.top() + 1},
                             {rect.left() + 1, rect.center().y()},
                             {rect.center().x(), rect.bottom() - 1},
                             {rect.right() - 1, rect.center().y()}};
    for (QPoint p : probes) {
        // A point outside the grabbed image counts as not framed, so an item scrolled out of view
        // is never reported as marked.
        if (!image.rect().contains(p) || image.pixelColor(p) != highlight)
            return false;
    }
    return true;
}

} // namespace

// Before, the grid's mark stayed on an earlier pick, was a faint tint, and nothing showed the
// item to place until one was picked.
TEST_F(Dialogs, ThePaletteMarksTheItemToPlaceAfterEveryWayOfPicking)
{
    CQuarvexEditorView* pView = NewView(1);
    CTilePaletteDialog* pPalette = pView->Palette();
    QListWidget* pList = pPalette->m_listPictures;
    QCoreApplication::processEvents();
    // The list's current item, its single selected item and the drawn frame must all agree. One
    // other item, the first, or the second when the first is the one marked, must have no frame.
    const auto markedOnly = [&](int nIndex) {
        return pList->currentItem() == pPalette->PictureItem(nIndex) && pList->selectedItems().size() == 1 &&
               Framed(pPalette, nIndex) && !Framed(pPalette, nIndex == 0 ? 1 : 0);
    };
    EXPECT_TRUE(markedOnly(0)); // from the start

    const int nKeyB = pPalette->m_cbObjects->findText("key_b");
    pPalette->m_cbObjects->setCurrentIndex(nKeyB); // the drop-down
    emit pPalette->m_cbObjects->activated(nKeyB);
    EXPECT_TRUE(markedOnly(nKeyB));
    EXPECT_TRUE(pList->viewport()->rect().intersects(pList->visualItemRect(pPalette->PictureItem(nKeyB))));

    emit pList->itemClicked(pPalette->PictureItem(5)); // the grid
    EXPECT_EQ(pPalette->m_nCurrentObject, 5);
    EXPECT_EQ(pPalette->m_cbObjects->currentIndex(), 5);
    EXPECT_TRUE(markedOnly(5));

    // The keyboard in the grid: each arrow picks and the keys stay there; Enter gives them back.
    pList->setFocus();
    // Created before the keys are sent so that it counts from here: moving with an arrow must not
    // send Picked, and Enter must send it once.
    QSignalSpy picked(pPalette, &CTilePaletteDialog::Picked);
    QTest::keyClick(pList, Qt::Key_Right);
    EXPECT_EQ(pPalette->m_nCurrentObject, 6);
    EXPECT_EQ(pPalette->m_ctlPicture->pixmap().size(), pPalette->m_imageStore.GetImageBitmap(6).size());
    EXPECT_TRUE(markedOnly(6));
    EXPECT_EQ(picked.count(), 0);
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_EQ(picked.count(), 1);

    // Clearing the filter keeps the item in sight, far down the list.
    const int nLauncher = pPalette->m_cbObjects->count() - 1;
    // Only the signal is sent and the drop-down itself is not moved: the palette must follow the
    // index that the signal carries.
    emit pPalette->m_cbObjects->activated(nLauncher);
    QTest::keyClicks(pPalette->m_editFilter, "a");
    pPalette->m_editFilter->clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pList->viewport()->rect().contains(pList->visualItemRect(pPalette->PictureItem(nLauncher))));
    EXPECT_TRUE(markedOnly(nLauncher));

    // Another map window has its own item, and its own mark, in the dock.
    CQuarvexEditorView* pOther = NewView(1);
    EXPECT_EQ(pOther->Palette()->m_nCurrentObject, 0);
    // The first window in the list is the one opened first, that of pView, as the next line
    // confirms. Its mark must have outlived the other window's.
    m_pFrame->MdiArea()->setActiveSubWindow(m_pFrame->MdiArea()->subWindowList().front());
    EXPECT_EQ(m_pFrame->ActiveView(), pView);
    EXPECT_TRUE(markedOnly(nLauncher));
}

// The panel beside the picture of the item to place says which object it describes.
TEST_F(Dialogs, CurrentObjectNamesTheSelectedObject)
{
    CQuarvexEditorView* pView = NewView(2);
    CTilePaletteDialog* pPalette = pView->Palette();
    CGameObject key;
    key.m_nTile = 1;
    key.m_cType = 'k';
    key.m_nSubtype = 1;
    key.m_nX = 30;
    // Given in the map's coordinates. Tiles are 360 pixels high, so on tile 1 the panel shows 400
    // - 360 = 40.
    key.m_nY = 400;
    CObjectPictures pictures(pPalette->m_imageStore);
    pictures.Give(key);
    EXPECT_EQ(key.m_nImageIndex, pPalette->m_cbObjects->findText("key_a"));
    CGameObject unknown = key;
    // No picture in the store has this path, so the object gets index -1 and the panel cannot name
    // it from the palette's list.
    pictures.Give(unknown, "images/game/enemies/ghost/ghost.v2.bmp");
    EXPECT_EQ(unknown.m_nImageIndex, -1);
    pView->Document().PasteObjects({key, unknown});
    // The address is taken after the paste, because adding objects can move the ones a vector
    // already holds. The key was pasted first and so is entry 0, the unknown object entry 1.
    pView->SelectObjects({&pView->GameMap()->m_vecTiles[1][0]});
    pView->UpdatePaletteInfo();
    EXPECT_EQ(pPalette->m_staticObjectName->text(), "key_a");
    EXPECT_EQ(pPalette->m_staticTileNumber->text(), "Tile Number: 1");
    EXPECT_EQ(pPalette->m_staticTileX->text(), "Tile X: 30");
    EXPECT_EQ(pPalette->m_staticTileY->text(), "Tile Y: 40");
    pView->SelectObjects({&pView->GameMap()->m_vecTiles[1][1], &pView->GameMap()->m_vecTiles[1][0]});
    pView->UpdatePaletteInfo();
    // The panel describes the first object of the selection, here the unknown one, and counts the
    // rest. "ghost.v2.bmp" is shown as "ghost", without anything from the first dot on.
    EXPECT_EQ(pPalette->m_staticObjectName->text(), "ghost (1 of 2 selected)"); // named by its file
    pView->SelectObjects({});
    pView->UpdatePaletteInfo();
    EXPECT_EQ(pPalette->m_staticObjectName->text(), "");
}
