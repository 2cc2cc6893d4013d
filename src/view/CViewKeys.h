#pragma once

#include <QKeyCombination>
#include <QPoint>

#include <span>

// The keys the map view takes itself, apart from the main window's commands. The view acts
// through this table and Help > Keyboard Shortcuts lists it, so that the list cannot drift from
// what the keys do.
class CViewKeys {
public:
    enum class EAction {
        ScrollPageUp,
        ScrollPageDown,
        ScrollToTop,
        ScrollToBottom,
        Delete,
        Nudge,
        NudgePixel,
        SelectNext,
        SelectPrevious,
        PlaceItem,
        Properties
    };

    struct SKey {
        // The key and the modifiers it needs; other modifiers may be held as well.
        QKeyCombination combination;
        EAction eAction;
        // A nudge's direction: to the next grid line, or by one pixel (NudgePixel, or no grid).
        QPoint ptStep;
        const char* pszText;
    };

    static std::span<const SKey> All();
    // The entry a key pressed with these modifiers stands for, or null.
    static const SKey* Find(int nKey, Qt::KeyboardModifiers modifiers);
};
