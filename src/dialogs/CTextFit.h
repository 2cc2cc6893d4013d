#pragma once

class QWidget;

// Gives a window's wrapped texts the lines they need. A layout counts a wrapped label as one line
// at its minimum, and a tab's page does not pass its heights up at all: a reason shown under a box
// would be cut to a line, the tops and bottoms of its letters with it.
class CTextFit {
public:
    // Each visible wrapped label of the window is kept at least as tall as its text at its width,
    // and the window grows to hold them, never shrinks.
    static void Fit(QWidget* pWindow);
};
