#pragma once

#include "document/CQuarvexEditorDoc.h"

#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QMdiSubWindow>

#include <memory>

class CAutosaver;
class CQuarvexEditorView;
class CRecoveryStore;

// One map window: its document and its view, titled "Untitled" or with its file's name.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(std::unique_ptr<CQuarvexEditorDoc> pDocument, const QDir& dirGame, QWidget* pOwner);
    ~CChildFrame() override;

    CQuarvexEditorView* View() const { return m_pView; }
    CQuarvexEditorDoc* Document() const { return m_pDocument.get(); }
    void SetTitle(const QString& strTitle);
    // Keeps a recovery copy of the map while it has unsaved changes.
    void StartAutosave(CRecoveryStore& store, int nWindow);
    CAutosaver* Autosaver() const { return m_pAutosaver.get(); }
    // The title as shown, with the changed mark.
    QString DisplayTitle() const;
    // Stops following a file that the map no longer stands for.
    void Unwatch();

signals:
    // A short note for the status bar.
    void StatusMessage(const QString& strText);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    // Watches the map's file for changes made by other programs.
    void Watch(const QString& strFile);
    void OnFileChanged();
    // What the file looked like when this window last read or wrote it.
    struct SFileState {
        qint64 nSize = -1;
        QDateTime modified;
        bool operator==(const SFileState&) const = default;
    };
    static SFileState StateOf(const QString& strFile);

    std::unique_ptr<CQuarvexEditorDoc> m_pDocument;
    CQuarvexEditorView* m_pView;
    std::unique_ptr<CAutosaver> m_pAutosaver;
    QFileSystemWatcher m_watcher;
    QString m_strWatched;
    SFileState m_known;
};
