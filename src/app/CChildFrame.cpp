#include "CChildFrame.h"

#include "CToolBarIcons.h"
#include "dialogs/CMessageBox.h"
#include "document/CAutosaver.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QScopedValueRollback>

CChildFrame::CChildFrame(std::unique_ptr<CQuarvexEditorDoc> pDocument, const QDir& dirGame, QWidget* pOwner)
    : m_pDocument(std::move(pDocument)), m_pView(new CQuarvexEditorView(m_pDocument.get(), dirGame, pOwner))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_pView);
    connect(m_pView, &CQuarvexEditorView::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(m_pDocument.get(), &CQuarvexEditorDoc::TitleChanged, this, &CChildFrame::UpdateTitle);
    connect(m_pDocument.get(), &CQuarvexEditorDoc::FileChangedElsewhere, this, &CChildFrame::OnFileChanged);
    // Said while the other window is in front: the message names this one by its new title.
    connect(m_pDocument.get(), &CQuarvexEditorDoc::FileReleased, this, [this](const QString& strName) {
        emit StatusMessage(QString("%1 was saved over from another window; the window now titled \"%2\" keeps "
                                   "its map, unsaved.")
                               .arg(strName, m_pDocument->Title()));
    });
    m_retry.setSingleShot(true);
    m_retry.setInterval(300);
    connect(&m_retry, &QTimer::timeout, this, &CChildFrame::OnFileChanged);
    setWindowIcon(CToolBarIcons::Program());
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    // The view refers to the document: it goes first.
    delete m_pView;
}

void CChildFrame::StartAutosave(CRecoveryStore& store, int nWindow)
{
    m_pDocument->StartAutosave(store, nWindow);
    // A copy that cannot be written leaves the changes without their safety net: say so each time.
    connect(m_pDocument->Autosaver(), &CAutosaver::Written, this, [this](bool bOk, const QString& strError) {
        if (!bOk)
            emit StatusMessage("Could not write the recovery copy of " + m_pDocument->Title() + ": " + strError);
    });
}

void CChildFrame::OnFileChanged()
{
    // A copy: a reload makes the document follow the file again, from the start.
    const QString file = m_pDocument->GetPathName();
    const QString name = QFileInfo(file).fileName();
    // Not while a dialog runs (the properties dialog holds objects of this map, a save reads it)
    // nor while an earlier change is being answered: looked at again once that is over.
    if (m_bBusy || QApplication::activeModalWidget()) {
        m_retry.start();
        return;
    }
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    if (!QFileInfo::exists(file)) {
        m_pDocument->FileWentMissing();
        emit StatusMessage(name + " was deleted on disk; the map is kept here, unsaved.");
        return;
    }
    const bool bOnlyGone = m_pDocument->ForgetMissingFile();
    if (m_pDocument->IsModified() && !bOnlyGone &&
        CMessageBox::Ask(this, "The map file has changed on disk. Reload it and lose your changes?", name,
                         QMessageBox::Yes | QMessageBox::No,
                         {{QMessageBox::Yes, "&Reload"}, {QMessageBox::No, "&Keep my changes"}}, {}, QMessageBox::No,
                         QMessageBox::No) != QMessageBox::Yes) {
        emit StatusMessage(name + " changed on disk; your changes are kept here.");
        return;
    }
    const QPoint scroll = m_pView->ScrollPosition();
    if (!m_pView->ReloadMap().IsDone()) {
        emit StatusMessage(name + " changed on disk and cannot be read; the map is kept here, unsaved.");
        return;
    }
    m_pView->ScrollToPosition(scroll);
    emit StatusMessage(name + " changed on disk and was reloaded.");
}

void CChildFrame::UpdateTitle()
{
    setWindowTitle(m_pDocument->Title() + "[*]");
}

QString CChildFrame::DisplayTitle() const
{
    QString title = windowTitle();
    return title.replace("[*]", isWindowModified() ? "*" : "");
}

void CChildFrame::closeEvent(QCloseEvent* pEvent)
{
    // A question about this map shows this map: a tab behind another, or a window under others,
    // comes forward first.
    if (m_pDocument->IsModified() && mdiArea())
        mdiArea()->setActiveSubWindow(this);
    if (!m_pView->MayDiscardMap()) {
        pEvent->ignore();
        return;
    }
    // Saved, or given up: either way there is nothing left to recover.
    if (CAutosaver* pAutosaver = m_pDocument->Autosaver())
        pAutosaver->Discard();
    QMdiSubWindow::closeEvent(pEvent);
}
