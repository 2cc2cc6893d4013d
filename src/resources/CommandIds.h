#pragma once

// The editor's command ids. Each command is one QAction that carries its id (QAction::data),
// so that code and tests can find it whatever its text.
namespace CommandIds {

constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601; // the generic Open: Ctrl+O and the tool bar's Open
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kFilePrintSetup = 57606; // no menu item, key or button sends it
constexpr int kFilePrint = 57607;
constexpr int kAppAbout = 57664;
constexpr int kAppExit = 57665;

constexpr int kEditUndo = 57643;
constexpr int kEditRedo = 57644;
constexpr int kEditClear = 57632; // Delete
constexpr int kEditCut = 57635;
constexpr int kEditCopy = 57634;
constexpr int kEditPaste = 57637;
constexpr int kEditSelectAll = 57642;
constexpr int kEditPasteInPlace = 32790;
constexpr int kEditDuplicate = 32791;
constexpr int kSelectSameType = 32792;
constexpr int kSelectNone = 32793;
constexpr int kEditPreferences = 32856;
constexpr int kWindowCascade = 57650;
constexpr int kWindowTile = 57651;
constexpr int kWindowNext = 32795;
constexpr int kWindowPrevious = 32796;
constexpr int kNextPane = 57680; // accelerator-only commands that nothing handles
constexpr int kPrevPane = 57681;

constexpr int kCloseGameMap = 32771;    // never handled: always disabled
constexpr int kPlaceKeyMarkers = 32772; // never handled: always disabled
constexpr int kSetBackgroundTile = 32774;
constexpr int kShowTileBoundaries = 32775;
constexpr int kShowTileNumbers = 32776;
constexpr int kShowPalette = 32778;
constexpr int kTabbedWindows = 32794;
constexpr int kOpenGameMap = 32780;
constexpr int kObjectProperties = 32781;
constexpr int kGoToTile = 32782;
constexpr int kCopyObjects = 32783;
constexpr int kPasteObjects = 32784;
constexpr int kAlignLeft = 32800;
constexpr int kAlignHorizontalCentres = 32801;
constexpr int kAlignRight = 32802;
constexpr int kAlignTop = 32803;
constexpr int kAlignVerticalCentres = 32804;
constexpr int kAlignBottom = 32805;
constexpr int kDistributeHorizontally = 32806;
constexpr int kDistributeVertically = 32807;
constexpr int kReplaceWithItem = 32808;
constexpr int kShowKind = 32830; // one a kind, in the kinds' order, up to 32836
constexpr int kShowAllKinds = 32838;
constexpr int kLockKind = 32840; // one a kind, up to 32846
constexpr int kUnlockAllKinds = 32848;
constexpr int kHelpUserGuide = 32810;
constexpr int kHelpKeyboardShortcuts = 32811;
constexpr int kGridOff = 32812; // View > Grid: the editor-wide grid step
constexpr int kGrid5 = 32813;
constexpr int kGrid10 = 32814;
constexpr int kGrid20 = 32815;
constexpr int kGrid40 = 32816;
constexpr int kGridCustom = 32817;
constexpr int kGridToggle = 32818; // off, and back on at the last step
constexpr int kTestLevel = 32850;  // Map > Test Level: the default test command on the active map
constexpr int kStopTest = 32851;   // stops the test command that is running

} // namespace CommandIds
