#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class CQuarvexEditorDoc;
class CRecoveryStore;

// Writes a map window's recovery copy while it has unsaved changes: a while after the last change,
// and at the latest some time after the first of a run of changes, so that steady editing is saved
// too. The copy goes once the map is saved or given up. Intervals from the settings store
// ("Recovery/IdleMilliseconds", "Recovery/MaxMilliseconds").
class CAutosaver : public QObject {
    Q_OBJECT
public:
    // file: the file Save would offer; title: the window's title.
    CAutosaver(CQuarvexEditorDoc& doc, CRecoveryStore& store, int nWindow, std::function<QString()> file,
               std::function<QString()> title);

    // Writes the copy now, if there are unsaved changes.
    void WriteNow();
    // The map's changes are given up (closed with Discard): its copy goes.
    void Discard();

signals:
    // After each copy written, for tests and the status bar; the reason when it failed.
    void Written(bool bOk, const QString& strError);

private:
    void OnChanged();

    CQuarvexEditorDoc& m_doc;
    CRecoveryStore& m_store;
    int m_nWindow;
    std::function<QString()> m_file;
    std::function<QString()> m_title;
    QTimer m_idle;
    QTimer m_max;
};
