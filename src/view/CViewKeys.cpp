/*
 * Holds one fixed table that ties key combinations to actions, directions and help texts, and
 * offers it in two ways: whole, in table order, or searched for a single key press. The search
 * runs from the top and stops at the first entry that fits, so the order of the entries decides
 * what a key does. Nothing is carried out here and no state is kept; callers get the entry and act
 * on its action and step.
 */
#include "CViewKeys.h"

#include <algorithm>

namespace {

using EAction = CViewKeys::EAction;

// A key's modifiers are the least it needs: with another held as well it does the same, unless an
// earlier entry names that one.
// Shift's entries come first: with Shift held an arrow moves by one pixel, grid or not.
constexpr CViewKeys::SKey kKeys[] = {
    {Qt::ShiftModifier | Qt::Key_Left, EAction::NudgePixel, {-1, 0}, "Nudge the selected objects one pixel left"},
    {Qt::ShiftModifier | Qt::Key_Right, EAction::NudgePixel, {1, 0}, "Nudge the selected objects one pixel right"},
    {Qt::ShiftModifier | Qt::Key_Up, EAction::NudgePixel, {0, -1}, "Nudge the selected objects one pixel up"},
    {Qt::ShiftModifier | Qt::Key_Down, EAction::NudgePixel, {0, 1}, "Nudge the selected objects one pixel down"},
    {QKeyCombination(Qt::Key_Left),
     EAction::Nudge,
     {-1, 0},
     "Nudge the selected objects left to the next grid line (one pixel with the grid off)"},
    {QKeyCombination(Qt::Key_Right),
     EAction::Nudge,
     {1, 0},
     "Nudge the selected objects right to the next grid line (one pixel with the grid off)"},
    {QKeyCombination(Qt::Key_Up),
     EAction::Nudge,
     {0, -1},
     "Nudge the selected objects up to the next grid line (one pixel with the grid off)"},
    {QKeyCombination(Qt::Key_Down),
     EAction::Nudge,
     {0, 1},
     "Nudge the selected objects down to the next grid line (one pixel with the grid off)"},
    {QKeyCombination(Qt::Key_Delete), EAction::Delete, {}, "Delete the selected objects"},
    {QKeyCombination(Qt::Key_PageUp), EAction::ScrollPageUp, {}, "Scroll up by a window's height"},
    {QKeyCombination(Qt::Key_PageDown), EAction::ScrollPageDown, {}, "Scroll down by a window's height"},
    {Qt::ControlModifier | Qt::Key_Home, EAction::ScrollToTop, {}, "Scroll to the top of the map"},
    {Qt::ControlModifier | Qt::Key_End, EAction::ScrollToBottom, {}, "Scroll to the bottom of the map"},
    // Before N alone, which Shift+N would otherwise stand for.
    {Qt::ShiftModifier | Qt::Key_N, EAction::SelectPrevious, {}, "Select the previous object of the map and show it"},
    {QKeyCombination(Qt::Key_N), EAction::SelectNext, {}, "Select the next object of the map and show it"},
    {QKeyCombination(Qt::Key_Insert),
     EAction::PlaceItem,
     {},
     "Place the palette's current item at the pointer, or in the middle of the window"},
    {QKeyCombination(Qt::Key_Return), EAction::Properties, {}, "Open the selected objects' properties"},
    {QKeyCombination(Qt::Key_Enter), EAction::Properties, {}, "Open the selected objects' properties (keypad)"},
    {QKeyCombination(Qt::Key_Menu), EAction::Properties, {}, "Open the selected objects' properties (menu key)"},
};

} // namespace

// The span looks straight into the constant table, which lives as long as the program, so callers
// may keep it or pointers to its entries.
std::span<const CViewKeys::SKey> CViewKeys::All()
{
    return kKeys;
}

// Returns a pointer into the table, not a copy. Shift+Left stops at the first entry, NudgePixel
// with step (-1, 0); Ctrl+Left fails there for want of Shift and goes on to Nudge.
const CViewKeys::SKey* CViewKeys::Find(int nKey, Qt::KeyboardModifiers modifiers)
{
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const SKey& k) {
        const Qt::KeyboardModifiers needed = k.combination.keyboardModifiers();
        // An entry without modifiers has needed == 0 and so passes whatever is held. Testing for
        // equal modifiers instead would lose the keypad's Enter, which Qt reports with
        // KeypadModifier set.
        return k.combination.key() == nKey && (modifiers & needed) == needed;
    });
    // Home without Ctrl, for one, matches no entry and gives null.
    return it == std::end(kKeys) ? nullptr : &*it;
}
