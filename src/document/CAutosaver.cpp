#include "CAutosaver.h"

#include "CQuarvexEditorDoc.h"
#include "CRecoveryStore.h"

#include <QSettings>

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
    connect(&m_doc, &CQuarvexEditorDoc::MapChanged, this, &CAutosaver::OnChanged);
    connect(&m_doc, &CQuarvexEditorDoc::ModifiedChanged, this, &CAutosaver::OnChanged);
}

void CAutosaver::OnChanged()
{
    if (!m_doc.IsModified()) {
        // Saved, or undone back to the saved map: nothing to recover.
        m_idle.stop();
        m_max.stop();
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
    if (!m_doc.IsModified())
        return;
    std::string error;
    const bool bOk = m_store.Write(m_nWindow, m_doc.Map(), m_file(), m_title(), &error);
    emit Written(bOk, QString::fromStdString(error));
}

void CAutosaver::Discard()
{
    m_idle.stop();
    m_max.stop();
    m_store.Remove(m_nWindow);
}
