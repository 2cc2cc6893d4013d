#include "CChildFrame.h"

#include "CToolBarIcons.h"
#include "view/CQuarvexEditorView.h"

#include <QCloseEvent>
#include <QIcon>

CChildFrame::CChildFrame(std::unique_ptr<CQuarvexEditorDoc> pDocument, const QDir& dirGame, QWidget* pOwner)
    : m_pDocument(std::move(pDocument)), m_pView(new CQuarvexEditorView(m_pDocument.get(), dirGame, pOwner))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_pView);
    connect(m_pView, &CQuarvexEditorView::ModifiedChanged, this, &QWidget::setWindowModified);
    setWindowIcon(CToolBarIcons::Program());
    SetTitle("Untitled");
}

CChildFrame::~CChildFrame()
{
    // The view refers to the document: let it go first.
    delete m_pView;
}

void CChildFrame::SetTitle(const QString& strTitle)
{
    setWindowTitle(strTitle + "[*]");
}

QString CChildFrame::DisplayTitle() const
{
    QString title = windowTitle();
    return title.replace("[*]", isWindowModified() ? "*" : "");
}

void CChildFrame::closeEvent(QCloseEvent* pEvent)
{
    if (m_pView->MayDiscardMap())
        QMdiSubWindow::closeEvent(pEvent);
    else
        pEvent->ignore();
}
