#include "CChildFrame.h"

#include "view/CQuarvexEditorView.h"

#include <QIcon>

CChildFrame::CChildFrame(std::unique_ptr<CQuarvexEditorDoc> pDocument, const QDir& dirGame, QWidget* pOwner)
    : m_pDocument(std::move(pDocument)), m_pView(new CQuarvexEditorView(m_pDocument.get(), dirGame, pOwner))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_pView);
    SetTitle("Untitled");
}

CChildFrame::~CChildFrame()
{
    // The view refers to the document: let it go first.
    delete m_pView;
}

void CChildFrame::SetTitle(const QString& strTitle)
{
    setWindowTitle(strTitle);
}
