#pragma once

#include <QDockWidget>
#include <QPointer>

#include <vector>

struct CObjectRef;
class CObjectTableModel;
class CObjectTableView;
class CQuarvexEditorDoc;
class QItemSelection;
class QLineEdit;
class QTableView;

// The main window's "Objects" dock: every object of the active document in a table, in map
// order, with a filter. Selecting rows (a click, or Enter on the keyboard's current row) selects
// those objects in the map and asks for the first to be shown; selecting in the map selects the
// rows; a double-click asks for the object's properties. A row of a kind that cannot be picked
// (hidden or locked) selects nothing, and the status bar says why.
class CObjectsDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CObjectsDock(QWidget* pParent);

    void SetDocument(CQuarvexEditorDoc* pDocument);
    CObjectTableModel* Model() const { return m_pModel; }
    QTableView* Table() const;
    QLineEdit* Filter() const { return m_pFilter; }

signals:
    void StatusMessage(const QString& strText);

private:
    void OnRowsSelected();
    void OnMapSelectionChanged();
    void OnDoubleClicked(const QModelIndex& index);
    // Some of refs were left out of the map's selection: the rows show what it holds, and the
    // status bar why the first was left out.
    void SayLeftOut(const std::vector<CObjectRef>& refs);

    QLineEdit* m_pFilter;
    CObjectTableView* m_pTable;
    CObjectTableModel* m_pModel;
    QPointer<CQuarvexEditorDoc> m_pDocument;
    QMetaObject::Connection m_selectionConnection;
    // Set while one side's selection is being copied to the other.
    bool m_bSyncing = false;
};
