/*
 * Keeps two selections in step: the rows picked in a table and the objects selected in the
 * document. A change on either side is put into the other's terms by the model, RefAt going from
 * row to object and RowOf from object to row, while m_bSyncing stops the copy from bouncing back.
 * The document has the last word: when it takes fewer objects than were picked, the rows are set
 * again from what it holds.
 */
#include "CObjectsDock.h"

#include "CObjectTableModel.h"
#include "CObjectTableView.h"
#include "document/CQuarvexEditorDoc.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

CObjectsDock::CObjectsDock(QWidget* pParent)
    : QDockWidget("Objects", pParent), m_pFilter(new QLineEdit), m_pTable(new CObjectTableView),
      m_pModel(new CObjectTableModel(this))
{
    setObjectName("ObjectsDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    toggleViewAction()->setText("Show Obje&cts");
    toggleViewAction()->setStatusTip("List every object of the map.");
    m_pFilter->setObjectName("ObjectsFilter");
    m_pFilter->setPlaceholderText("Filter: type (d, e., b.31), picture name, or tiles (12-40)");
    m_pFilter->setClearButtonEnabled(true);
    m_pFilter->setAccessibleName("Filter objects");
    m_pTable->setObjectName("ObjectsTable");
    m_pTable->setAccessibleName("Objects");
    m_pTable->setAccessibleDescription("Every object of the map, a row each; picking rows selects the objects.");
    m_pTable->setModel(m_pModel);
    m_pTable->verticalHeader()->hide();
    // Rows of one height, so that a million of them need no measuring.
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pTable->verticalHeader()->setDefaultSectionSize(m_pTable->fontMetrics().height() + 4);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    auto* pBody = new QWidget;
    auto* pLayout = new QVBoxLayout(pBody);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->addWidget(m_pFilter);
    pLayout->addWidget(m_pTable);
    setWidget(pBody);
    connect(m_pFilter, &QLineEdit::textChanged, m_pModel, &CObjectTableModel::SetFilter);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_pTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CObjectsDock::OnRowsSelected);
    connect(m_pTable, &QTableView::doubleClicked, this, &CObjectsDock::OnDoubleClicked);
    // A new filter or a new map: the rows follow the map's selection again.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, &CObjectsDock::OnMapSelectionChanged);
}

void CObjectsDock::SetDocument(CQuarvexEditorDoc* pDocument)
{
    if (pDocument == m_pDocument)
        return;
    disconnect(m_selectionConnection);
    m_pDocument = pDocument;
    if (pDocument)
        m_selectionConnection =
            connect(&pDocument->Selection(), &CSelection::Changed, this, &CObjectsDock::OnMapSelectionChanged);
    // Comes after m_pDocument is set: a reset of the model runs OnMapSelectionChanged, which reads
    // the new document's selection.
    m_pModel->SetDocument(pDocument);
}

QTableView* CObjectsDock::Table() const
{
    return m_pTable;
}

void CObjectsDock::OnRowsSelected()
{
    if (m_bSyncing || !m_pDocument)
        return;
    std::vector<CObjectRef> refs;
    for (const QItemSelectionRange& range : m_pTable->selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            refs.push_back(m_pModel->RefAt(r));
    }
    // The ranges need not come in row order; once sorted, the front is the object asked to be
    // shown below.
    std::sort(refs.begin(), refs.end());
    m_bSyncing = true;
    m_pDocument->Selection().Set(refs);
    m_bSyncing = false;
    // Five rows picked with two refused gives 3 < 5, and the rows go back to those three.
    // m_bSyncing has to be off again by now, or OnMapSelectionChanged would return at once.
    if (m_pDocument->Selection().Size() < refs.size())
        SayLeftOut(refs);
    if (!refs.empty())
        m_pDocument->RequestShow(refs.front(), CQuarvexEditorDoc::EShow::Reveal);
}

void CObjectsDock::SayLeftOut(const std::vector<CObjectRef>& refs)
{
    OnMapSelectionChanged();
    for (CObjectRef ref : refs) {
        if (const QString why = m_pDocument->WhyNotSelectable(ref); !why.isEmpty()) {
            emit StatusMessage(why);
            return;
        }
    }
}

void CObjectsDock::OnMapSelectionChanged()
{
    if (m_bSyncing || !m_pDocument)
        return;
    // Rows in runs, so that a selection of the whole map is one range.
    std::vector<int> rows;
    for (CObjectRef ref : m_pDocument->Selection().Refs()) {
        // An object the filter hides gives -1: it stays selected in the map without a row.
        if (const int r = m_pModel->RowOf(ref); r >= 0)
            rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    for (size_t i = 0; i < rows.size();) {
        // Rows 3, 4, 5 and 9 become the ranges 3 to 5 and 9 to 9; the <= also lets a repeated row
        // join its run.
        size_t j = i + 1;
        while (j < rows.size() && rows[j] <= rows[j - 1] + 1)
            ++j;
        selection.select(m_pModel->index(rows[i], 0), m_pModel->index(rows[j - 1], CObjectTableModel::kColumns - 1));
        i = j;
    }
    m_bSyncing = true;
    // With no rows to show, the selection passed is empty and this clears the table.
    m_pTable->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        m_pTable->scrollTo(m_pModel->index(rows.front(), 0));
    m_bSyncing = false;
}

void CObjectsDock::OnDoubleClicked(const QModelIndex& index)
{
    if (!m_pDocument || !index.isValid())
        return;
    const CObjectRef ref = m_pModel->RefAt(index.row());
    // Set with m_bSyncing off, so that the rows follow through the Changed signal.
    m_pDocument->Selection().Set({ref});
    if (m_pDocument->Selection().Size() == 0) {
        SayLeftOut({ref});
        return;
    }
    m_pDocument->RequestProperties();
}
