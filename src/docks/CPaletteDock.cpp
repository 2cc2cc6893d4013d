/*
 * Hosts one palette widget at a time and swaps it for another on request.
 */
#include "CPaletteDock.h"

#include "dialogs/CTilePaletteDialog.h"

CPaletteDock::CPaletteDock(QWidget* pParent) : QDockWidget("Game Object Palette", pParent)
{
    // QMainWindow::saveState and restoreState recognise a dock by its object name.
    setObjectName("PaletteDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

void CPaletteDock::ShowPalette(CTilePaletteDialog* pPalette)
{
    if (!pPalette || widget() == pPalette)
        return;
    setWidget(pPalette);
    // A widget set into a dock that is already visible stays hidden until it is shown.
    pPalette->show();
}
