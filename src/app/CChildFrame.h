#pragma once

#include "document/CQuarvexEditorDoc.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QTimer>

#include <memory>

class CAutosaver;
class CQuarvexEditorView;
class CRecoveryStore;

// One map window: its document and its view, titled with its file's name or, before it has a
// file, its map's name. It answers changes other programs make to its file.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(std::unique_ptr<CQuarvexEditorDoc> pDocument, const QDir& dirGame, QWidget* pOwner);
    ~CChildFrame() override;

    CQuarvexEditorView* View() const { return m_pView; }
    CQuarvexEditorDoc* Document() const { return m_pDocument.get(); }
    // Keeps a recovery copy of the map while it has unsaved changes.
    void StartAutosave(CRecoveryStore& store, int nWindow);
    // The title as shown, with the changed mark.
    QString DisplayTitle() const;

signals:
    // A short note for the status bar.
    void StatusMessage(const QString& strText);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void UpdateTitle();
    // Another program changed or deleted the map's file.
    void OnFileChanged();

    std::unique_ptr<CQuarvexEditorDoc> m_pDocument;
    CQuarvexEditorView* m_pView;
    // Answering a change of the file (a question, a reload).
    bool m_bBusy = false;
    // A change that came while the window could not answer it, looked at again.
    QTimer m_retry;
};
