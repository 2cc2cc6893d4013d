#include "CChildFrame.h"

#include "CToolBarIcons.h"
#include "document/CAutosaver.h"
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
    // The autosaver and the view refer to the document: they go first.
    m_pAutosaver.reset();
    delete m_pView;
}

void CChildFrame::StartAutosave(CRecoveryStore& store, int nWindow)
{
    m_pAutosaver = std::make_unique<CAutosaver>(
        *m_pDocument, store, nWindow, [this] { return m_pView->LastFile(); },
        [this] { return windowTitle().remove("[*]"); });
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
    if (!m_pView->MayDiscardMap()) {
        pEvent->ignore();
        return;
    }
    // Saved, or given up: either way there is nothing left to recover.
    if (m_pAutosaver)
        m_pAutosaver->Discard();
    QMdiSubWindow::closeEvent(pEvent);
}
