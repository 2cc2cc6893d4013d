/*
 * Holds the recent paths in memory and copies them to and from QSettings under numbered keys.
 * Adding and removing change only the memory, so Save() has to follow for the change to last.
 */
#include "CRecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char* const kSection = "Recent File List";

} // namespace

void CRecentFileList::Load()
{
    QSettings settings;
    settings.beginGroup(kSection);
    m_listFiles.clear();
    // Keys count from 1. A gap closes up: with File1 and File3 stored, the list has two entries.
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString path = settings.value(QString("File%1").arg(i)).toString();
        if (!path.isEmpty())
            m_listFiles.append(path);
    }
}

void CRecentFileList::Save() const
{
    QSettings settings;
    settings.beginGroup(kSection);
    // Runs over all ten keys: with three paths left, File4 to File10 are removed, or the next
    // Load() would bring them back.
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString key = QString("File%1").arg(i);
        if (i <= m_listFiles.size())
            settings.setValue(key, m_listFiles[i - 1]);
        else
            settings.remove(key);
    }
}

void CRecentFileList::Add(const QString& strPath)
{
    m_listFiles.removeAll(strPath);
    m_listFiles.prepend(strPath);
    while (m_listFiles.size() > kMaxEntries)
        m_listFiles.removeLast();
}

bool CRecentFileList::RemoveMissing()
{
    return m_listFiles.removeIf(&CRecentFileList::IsMissing) > 0;
}

bool CRecentFileList::IsMissing(const QString& strPath)
{
    return !QFileInfo::exists(strPath);
}
