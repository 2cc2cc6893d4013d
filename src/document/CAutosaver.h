#pragma once

#include "mapfile/CMapTextWriter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CQuarvexEditorDoc;
class CRecoveryStore;
class QThread;

// Writes a map window's recovery copy while it has unsaved changes: a while after the last change,
// and at the latest some time after the first of a run of changes, so that steady editing is saved
// too. The copy goes once the map is saved or given up. Intervals from the settings store
// ("Recovery/IdleMilliseconds", "Recovery/MaxMilliseconds"), or Edit > Preferences while it runs.
//
// The map is formatted a slice of tiles at a time between the editor's other events, and the text
// is written to the disk on a thread of its own, so that even a map of millions of objects never
// holds editing up for longer than a slice. An edit in between starts the copy again.
class CAutosaver : public QObject {
    Q_OBJECT
public:
    // file: the file Save would offer; title: the window's title.
    CAutosaver(CQuarvexEditorDoc& doc, CRecoveryStore& store, int nWindow, std::function<QString()> file,
               std::function<QString()> title);
    // Waits for a write under way.
    ~CAutosaver() override;

    // Starts writing the copy now, if there are unsaved changes.
    void WriteNow();
    // Writes the copy at once, waiting for the disk; false when it could not be written.
    bool WriteAndWait();
    // The map's changes are given up (closed with Discard): its copy goes.
    void Discard();
    // The wait after the last edit and the longest wait while editing go on, and a wait under
    // way ends at its new time.
    void SetIntervals(int nIdleMilliseconds, int nMaxMilliseconds);
    int IdleMilliseconds() const { return m_nIdleMilliseconds; }
    int MaxMilliseconds() const { return m_nMaxMilliseconds; }
    // How long until the wait after the last edit ends; -1 when none is under way.
    int IdleTimeLeft() const { return m_idle.remainingTime(); }

    // About how many objects one slice formats.
    static constexpr int kSliceObjects = 20000;

signals:
    // After each copy written, for tests and the status bar; the reason when it failed.
    void Written(bool bOk, const QString& strError);

private:
    void OnChanged();
    void StartIdle();
    void FormatSlice();
    void OnThreadDone();

    CQuarvexEditorDoc& m_doc;
    CRecoveryStore& m_store;
    int m_nWindow;
    std::function<QString()> m_file;
    std::function<QString()> m_title;
    QTimer m_idle;
    QTimer m_max;
    int m_nIdleMilliseconds;
    int m_nMaxMilliseconds;
    // When each wait under way began.
    QElapsedTimer m_idleSince;
    QElapsedTimer m_maxSince;
    QTimer m_slice;
    // Counts the map's changes: a copy begun before the last one is stale.
    quint64 m_nGeneration = 0;
    quint64 m_nJobGeneration = 0;
    CMapTextWriter m_writer;
    int m_nNextTile = 0;
    QThread* m_pThread = nullptr;
    bool m_bWriteOk = false;
    std::string m_strWriteError;
    bool m_bDiscarded = false;
};
