#include "CAutosaver.h"

#include "CEditorSettings.h"
#include "CQuarvexEditorDoc.h"
#include "CRecoveryStore.h"

#include <QThread>

#include <algorithm>
#include <tuple>

CAutosaver::CAutosaver(CQuarvexEditorDoc& doc, CRecoveryStore& store, int nWindow, std::function<QString()> file,
                       std::function<QString()> title)
    : m_doc(doc), m_store(store), m_nWindow(nWindow), m_file(std::move(file)), m_title(std::move(title))
{
    const CEditorSettings settings = CEditorSettings::Load();
    m_nIdleMilliseconds = settings.m_nIdleMilliseconds;
    m_nMaxMilliseconds = settings.m_nMaxMilliseconds;
    for (QTimer* p : {&m_idle, &m_max}) {
        p->setSingleShot(true);
        connect(p, &QTimer::timeout, this, &CAutosaver::WriteNow);
    }
    m_slice.setInterval(0); // between the editor's other events
    connect(&m_slice, &QTimer::timeout, this, &CAutosaver::FormatSlice);
    connect(&m_doc, &CQuarvexEditorDoc::MapChanged, this, &CAutosaver::OnChanged);
    connect(&m_doc, &CQuarvexEditorDoc::ModifiedChanged, this, &CAutosaver::OnChanged);
}

CAutosaver::~CAutosaver()
{
    if (m_pThread) {
        m_pThread->wait();
        delete m_pThread;
        if (m_bDiscarded)
            m_store.Remove(m_nWindow); // the thread may have written it again
    }
}

void CAutosaver::SetIntervals(int nIdleMilliseconds, int nMaxMilliseconds)
{
    m_nIdleMilliseconds = nIdleMilliseconds;
    m_nMaxMilliseconds = nMaxMilliseconds;
    // A wait under way keeps the time it has waited already: it ends the new interval after it
    // began, or at once when that is past.
    for (auto [pTimer, pSince, nInterval] :
         {std::tuple{&m_idle, &m_idleSince, nIdleMilliseconds}, std::tuple{&m_max, &m_maxSince, nMaxMilliseconds}}) {
        if (pTimer->isActive())
            pTimer->start(static_cast<int>(std::max<qint64>(nInterval - pSince->elapsed(), 0)));
    }
}

void CAutosaver::StartIdle()
{
    m_idle.start(m_nIdleMilliseconds);
    m_idleSince.start();
}

void CAutosaver::OnChanged()
{
    ++m_nGeneration;
    if (!m_doc.IsModified()) {
        // Saved, or undone back to the saved map: nothing to recover.
        m_idle.stop();
        m_max.stop();
        m_slice.stop();
        m_store.Remove(m_nWindow);
        return;
    }
    StartIdle();
    if (!m_max.isActive()) {
        m_max.start(m_nMaxMilliseconds);
        m_maxSince.start();
    }
}

void CAutosaver::WriteNow()
{
    m_idle.stop();
    m_max.stop();
    if (!m_doc.IsModified() || m_bDiscarded)
        return;
    if (m_pThread) {
        StartIdle(); // a copy is being written: the next one after it
        return;
    }
    std::string error;
    if (!m_writer.Begin(m_doc.Map(), error)) {
        emit Written(false, QString::fromStdString(error));
        return;
    }
    m_nJobGeneration = m_nGeneration;
    m_nNextTile = 0;
    m_slice.start();
}

void CAutosaver::FormatSlice()
{
    const CGameMap& map = m_doc.Map();
    if (m_nJobGeneration != m_nGeneration) {
        m_slice.stop(); // changed meanwhile; the idle timer, restarted by the change, begins again
        m_writer.Finish();
        return;
    }
    int nObjects = 0;
    int nEnd = m_nNextTile;
    while (nEnd < map.m_nTileCount && nObjects < kSliceObjects)
        nObjects += static_cast<int>(map.m_vecTiles[static_cast<size_t>(nEnd++)].size());
    std::string error;
    if (!m_writer.AddTiles(map, m_nNextTile, nEnd, error)) {
        m_slice.stop();
        m_writer.Finish();
        emit Written(false, QString::fromStdString(error));
        return;
    }
    m_nNextTile = nEnd;
    if (m_nNextTile < map.m_nTileCount)
        return;
    m_slice.stop();
    // The text is the thread's alone; the disk's waits (the syncs) happen there.
    m_pThread = QThread::create([this, text = m_writer.Finish(), copy = m_store.CopyPath(m_nWindow)] {
        m_bWriteOk = CRecoveryStore::WriteCopy(copy, text, &m_strWriteError);
    });
    connect(m_pThread, &QThread::finished, this, &CAutosaver::OnThreadDone);
    m_pThread->start();
}

void CAutosaver::OnThreadDone()
{
    m_pThread->deleteLater();
    m_pThread = nullptr;
    if (m_bDiscarded || !m_doc.IsModified()) {
        m_store.Remove(m_nWindow); // saved or given up while it was written
        return;
    }
    const bool bOk = m_bWriteOk && m_store.Record(m_nWindow, m_file(), m_doc.FileState(), m_title());
    emit Written(bOk, QString::fromStdString(m_strWriteError));
}

bool CAutosaver::WriteAndWait()
{
    return m_store.Write(m_nWindow, m_doc.Map(), m_file(), m_doc.FileState(), m_title());
}

void CAutosaver::Discard()
{
    m_bDiscarded = true;
    m_idle.stop();
    m_max.stop();
    m_slice.stop();
    m_store.Remove(m_nWindow);
}
