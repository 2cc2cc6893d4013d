#include "CChildFrame.h"

#include "CToolBarIcons.h"
#include "dialogs/CMessageBox.h"
#include "document/CAutosaver.h"
#include "view/CQuarvexEditorView.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>

CChildFrame::CChildFrame(std::unique_ptr<CQuarvexEditorDoc> pDocument, const QDir& dirGame, QWidget* pOwner)
    : m_pDocument(std::move(pDocument)), m_pView(new CQuarvexEditorView(m_pDocument.get(), dirGame, pOwner))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_pView);
    connect(m_pView, &CQuarvexEditorView::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(m_pView, &CQuarvexEditorView::FileInSync, this, &CChildFrame::Watch);
    // A save replaces the file (a new one is renamed over it): the folder sees that too.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CChildFrame::OnFileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CChildFrame::OnFileChanged);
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

CChildFrame::SFileState CChildFrame::StateOf(const QString& strFile)
{
    const QFileInfo info(strFile);
    return info.exists() ? SFileState{info.size(), info.lastModified()} : SFileState{};
}

void CChildFrame::Unwatch()
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_strWatched.clear();
}

void CChildFrame::Watch(const QString& strFile)
{
    Unwatch();
    m_strWatched = QFileInfo(strFile).absoluteFilePath();
    m_known = StateOf(m_strWatched);
    m_watcher.addPath(m_strWatched);
    m_watcher.addPath(QFileInfo(m_strWatched).absolutePath());
}

void CChildFrame::OnFileChanged()
{
    const SFileState now = StateOf(m_strWatched);
    if (m_strWatched.isEmpty() || now == m_known)
        return; // this window's own save, or another file of the folder
    m_known = now;
    if (!m_watcher.files().contains(m_strWatched) && now.nSize >= 0)
        m_watcher.addPath(m_strWatched); // replaced by a new file: watch that one
    const QString name = QFileInfo(m_strWatched).fileName();
    if (now.nSize < 0) {
        // Gone: the map on screen is now the only copy.
        m_pDocument->SetModified(true);
        emit StatusMessage(name + " was deleted on disk; the map is kept here, unsaved.");
        return;
    }
    if (m_pDocument->IsModified() &&
        CMessageBox::Ask(this, "The map file has changed on disk. Reload it and lose your changes?", name,
                         QMessageBox::Yes | QMessageBox::No,
                         {{QMessageBox::Yes, "Reload"}, {QMessageBox::No, "Keep my changes"}}) != QMessageBox::Yes)
        return;
    const QPoint scroll = m_pView->ScrollPosition();
    QString error;
    if (!m_pView->LoadMap(m_strWatched, &error)) {
        m_pDocument->SetModified(true);
        emit StatusMessage(name + " changed on disk and cannot be read; the map is kept here, unsaved.");
        return;
    }
    m_pView->ScrollToPosition(scroll);
    emit StatusMessage(name + " changed on disk and was reloaded.");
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
