/*
 * Offers a column of two check boxes for each object kind, one for being shown and one for being
 * locked, and keeps no such state itself. A tick goes through OnToggled to the document's kind
 * states, and their Changed signal brings Refresh, which sets the boxes from those states again.
 * Both directions find a kind by its place in CObjectKind::All(), so the two vectors of boxes must
 * stay in that order. SetDocument moves the connection to another document and refreshes at once.
 */
#include "CKindsDock.h"

#include "document/CQuarvexEditorDoc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QString Plural(const CObjectKind& kind)
{
    return QString::fromLatin1(kind.strPlural);
}

} // namespace

CKindsDock::CKindsDock(QWidget* pParent) : QDockWidget("Kinds", pParent)
{
    setObjectName("KindsDock");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    toggleViewAction()->setText("Show Kinds Pan&el");
    toggleViewAction()->setStatusTip("Show or hide each kind of object, and lock it against picking.");
    // A kind a column, three rows high: the panel is a tab below the map windows, wide and short.
    auto* pBody = new QWidget;
    auto* pGrid = new QGridLayout(pBody);
    pGrid->setContentsMargins(6, 2, 6, 2);
    pGrid->setVerticalSpacing(2);
    pGrid->addWidget(new QLabel("<b>Shown</b>"), 1, 0);
    pGrid->addWidget(new QLabel("<b>Locked</b>"), 2, 0);
    const auto kinds = CObjectKind::All();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Column 0 holds the row headings, so kind 0 stands in column 1.
        const int nColumn = static_cast<int>(i) + 1;
        auto* pName = new QLabel(Plural(kinds[i]));
        pName->setWordWrap(true);
        pName->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        auto* pShown = new QCheckBox;
        auto* pLocked = new QCheckBox;
        pShown->setAccessibleName("Show " + Plural(kinds[i]));
        pLocked->setAccessibleName("Lock " + Plural(kinds[i]));
        pShown->setToolTip(pShown->accessibleName());
        pLocked->setToolTip(pLocked->accessibleName() + " against clicks and bands");
        pName->setBuddy(pShown);
        pGrid->addWidget(pName, 0, nColumn);
        pGrid->addWidget(pShown, 1, nColumn, Qt::AlignHCenter);
        pGrid->addWidget(pLocked, 2, nColumn, Qt::AlignHCenter);
        // The index is captured by value, as the loop variable is gone by the time a box is
        // toggled.
        connect(pShown, &QCheckBox::toggled, this, [this, i](bool b) { OnToggled(i, false, b); });
        connect(pLocked, &QCheckBox::toggled, this, [this, i](bool b) { OnToggled(i, true, b); });
        m_vecShown.push_back(pShown);
        m_vecLocked.push_back(pLocked);
    }
    // The empty row and column past the last box take up the spare room, which keeps the boxes
    // packed at the top left when the panel is large.
    pGrid->setRowStretch(3, 1);
    pGrid->setColumnStretch(static_cast<int>(kinds.size()) + 1, 1);
    // A short tab scrolls rather than squeezing the rows together.
    auto* pScroll = new QScrollArea;
    pScroll->setWidget(pBody);
    pScroll->setWidgetResizable(true);
    pScroll->setFrameShape(QFrame::NoFrame);
    // F6 goes to the first box, or past a panel with no map to act on.
    pScroll->setFocusPolicy(Qt::NoFocus);
    pScroll->verticalScrollBar()->setAccessibleName("Scroll the kinds");
    pScroll->horizontalScrollBar()->setAccessibleName("Scroll the kinds sideways");
    setWidget(pScroll);
    // Comes after the loop, because Refresh reads a box for each kind from both vectors.
    Refresh();
}

void CKindsDock::SetDocument(CQuarvexEditorDoc* pDocument)
{
    if (pDocument == m_pDocument)
        return;
    // On the first call the handle is still empty and disconnecting it does nothing.
    disconnect(m_kindsConnection);
    m_pDocument = pDocument;
    if (pDocument)
        m_kindsConnection = connect(&pDocument->Kinds(), &CKindStates::Changed, this, &CKindsDock::Refresh);
    Refresh();
}

void CKindsDock::Refresh()
{
    const auto kinds = CObjectKind::All();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // setChecked emits toggled when the value changes, which would send the document's own
        // state back to it through OnToggled. The blockers last until the end of each turn of the
        // loop.
        const QSignalBlocker shown(m_vecShown[i]);
        const QSignalBlocker locked(m_vecLocked[i]);
        // With no document the boxes show the neutral state: shown ticked, locked not.
        m_vecShown[i]->setChecked(!m_pDocument || m_pDocument->Kinds().IsShown(kinds[i].cLetter));
        m_vecLocked[i]->setChecked(m_pDocument && m_pDocument->Kinds().IsLocked(kinds[i].cLetter));
    }
    // The boxes' parent is the grid's body widget, so one call greys out the headings, names and
    // boxes together. front() needs at least one kind to exist.
    m_vecShown.front()->parentWidget()->setEnabled(m_pDocument != nullptr);
}

void CKindsDock::OnToggled(size_t nKind, bool bLock, bool bChecked)
{
    if (!m_pDocument)
        return;
    // The document keeps its states by the kind's letter, so the place in the list is translated
    // first.
    const char cLetter = CObjectKind::All()[nKind].cLetter;
    if (bLock)
        m_pDocument->Kinds().SetLocked(cLetter, bChecked);
    else
        m_pDocument->Kinds().SetShown(cLetter, bChecked);
}
