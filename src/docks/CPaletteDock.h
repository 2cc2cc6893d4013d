#pragma once

#include <QDockWidget>

class CTilePaletteDialog;

// The main window's "Game Object Palette" dock. It shows and acts for the active map window's
// own palette (each window keeps its current item), and keeps it when no map window is active.
class CPaletteDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CPaletteDock(QWidget* pParent);

    // The palette of the map window now active; null (none active) keeps what is shown.
    void ShowPalette(CTilePaletteDialog* pPalette);
};
