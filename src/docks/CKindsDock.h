#pragma once

#include <QDockWidget>
#include <QPointer>

#include <vector>

class CQuarvexEditorDoc;
class QCheckBox;

// The main window's "Kinds" panel: for each kind of object, whether the active map window shows
// it and whether it is locked, as two boxes to tick. The same states as View > Show Kinds and
// View > Lock Kinds, which the document keeps.
class CKindsDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CKindsDock(QWidget* pParent);

    void SetDocument(CQuarvexEditorDoc* pDocument);
    // The boxes of the kind at this place of CObjectKind::All().
    QCheckBox* ShownBox(size_t nKind) const { return m_vecShown[nKind]; }
    QCheckBox* LockedBox(size_t nKind) const { return m_vecLocked[nKind]; }

private:
    void Refresh();
    void OnToggled(size_t nKind, bool bLock, bool bChecked);

    std::vector<QCheckBox*> m_vecShown;
    std::vector<QCheckBox*> m_vecLocked;
    QPointer<CQuarvexEditorDoc> m_pDocument;
    QMetaObject::Connection m_kindsConnection;
};
