#pragma once

#include <QDockWidget>

class COverviewWidget;
class CQuarvexEditorDoc;

// The main window's "Overview" dock: the whole map of the active map window, small.
class COverviewDock : public QDockWidget {
    Q_OBJECT
public:
    explicit COverviewDock(QWidget* pParent);

    // Shows and acts for this map window's document; null for none.
    void SetDocument(CQuarvexEditorDoc* pDocument);
    COverviewWidget* Overview() const { return m_pOverview; }

private:
    COverviewWidget* m_pOverview;
};
