#include "CAutosaver.h"

#include "CQuarvexEditorDoc.h"
#include "CRecoveryStore.h"

#include <QSettings>
#include <QThread>

CAutosaver::CAutosaver(CQuarvexEditorDoc& doc, CRecoveryStore& store, int nWindow, std::function<QString()> file,
                       std::function<QString()> title)
    : m_doc(doc), m_store(store), m_nWindow(nWindow), m_file(std::move(file)), m_title(std::move(title))
{
    const QSettings settings;
    m_idle.setInterval(settings.value("Recovery/IdleMilliseconds", 3000).toInt());
    m_max.setInterval(settings.value("Recovery/MaxMilliseconds", 30000).toInt());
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
    m_idle.start();
    if (!m_max.isActive())
        m_max.start();
}

void CAutosaver::WriteNow()
{
    m_idle.stop();
    m_max.stop();
    if (!m_doc.IsModified() || m_bDiscarded)
        return;
    if (m_pThread) {
        m_idle.start(); // a copy is being written: the next one after it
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
