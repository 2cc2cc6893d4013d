#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class CQuarvexEditorDoc;
class QAction;
class QMenu;

// View > Show Kinds and View > Lock Kinds: a tick for each kind of object of the active map
// window, Ctrl+1 to Ctrl+7 to show or hide one, Ctrl+Alt+1 to Ctrl+Alt+7 to lock or unlock it,
// and an item to show, or unlock, them all (Ctrl+0, Ctrl+Alt+0).
class CKindsMenu : public QObject {
    Q_OBJECT
public:
    // Adds the two submenus to pMenu.
    explicit CKindsMenu(QMenu* pMenu);

    void SetDocument(CQuarvexEditorDoc* pDocument);

signals:
    // What the active window hides and locks, for the status bar; empty when nothing.
    void SummaryChanged(const QString& strSummary);
    // What a menu item or its key did: "Enemies locked.".
    void StatusMessage(const QString& strText);

private:
    // One tick per kind, and the item that clears them all.
    std::vector<QAction*> AddKinds(QMenu* pMenu, int nFirstCommand, const QString& strKeys, bool bLock);
    void Refresh();

    std::vector<QAction*> m_vecShow;
    std::vector<QAction*> m_vecLock;
    QAction* m_pShowAll;
    QAction* m_pUnlockAll;
    QPointer<CQuarvexEditorDoc> m_pDocument;
    QMetaObject::Connection m_kindsConnection;
};
