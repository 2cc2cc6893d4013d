/*
 * Wraps the overview widget in a dock that can be closed, moved and floated, and passes it the
 * document to show; drawing and scrolling are the widget's own work.
 */
#include "COverviewDock.h"

#include "COverviewWidget.h"

COverviewDock::COverviewDock(QWidget* pParent)
    : QDockWidget("Overview", pParent), m_pOverview(new COverviewWidget(this))
{
    setObjectName("OverviewDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The density strip takes 21 of these pixels, leaving at most 99 for the map.
    m_pOverview->setMinimumWidth(120);
    m_pOverview->setAccessibleName("Overview");
    m_pOverview->setAccessibleDescription(
        "The whole map, small, with the map window's visible area outlined; click to move the map window there.");
    setWidget(m_pOverview);
    toggleViewAction()->setText("Show &Overview");
    toggleViewAction()->setStatusTip("Show the whole map, small, beside the map window.");
}

void COverviewDock::SetDocument(CQuarvexEditorDoc* pDocument)
{
    m_pOverview->SetDocument(pDocument);
}
