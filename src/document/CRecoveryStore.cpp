/*
 * Keeps one text copy per window and one INI index per session in a single folder, all named by
 * the session's random id. Saving writes the copy first and then its index entry; a normal end
 * deletes both, so an index whose lock can be taken marks a session that broke off. Such a session
 * is claimed through its lock, its copies are listed, and each is dropped once it has been dealt
 * with. Claimed locks are let go with the store, so copies not yet forgotten can be offered again
 * at a later start.
 */
#include "CRecoveryStore.h"

#include "mapfile/CSafeFileWriter.h"
#include "model/CMapUtility.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

const char* const kLockSuffix = ".lock";
const char* const kIndexSuffix = ".index";

} // namespace

QString CRecoveryStore::DefaultFolder()
{
    const QString folder = QSettings().value("Recovery/Folder").toString();
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery" : folder;
}

// The folder must exist before the lock is tried, as QLockFile does not create it. The id is new
// for each store, so nobody else competes for this lock and there is nothing to wait for.
CRecoveryStore::CRecoveryStore(const QString& strFolder)
    : m_dir(strFolder), m_strSession(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_dir.mkpath(".");
    m_pLock = std::make_unique<QLockFile>(m_dir.filePath(m_strSession + kLockSuffix));
    m_pLock->setStaleLockTime(0); // only a dead process's lock is stale, however old
    m_pLock->tryLock(0);
}

// Only copies listed in this session's own index are deleted. The lock is a member and is released
// after this body, so no other editor finds the index unlocked while it is being taken apart.
CRecoveryStore::~CRecoveryStore()
{
    QSettings index(IndexPath(m_strSession), QSettings::IniFormat);
    for (const QString& group : index.childGroups())
        QFile::remove(CopyPath(group.toInt()));
    // Synced before the file is removed, so that the QSettings destructor has no pending change
    // that would write the index again.
    index.clear();
    index.sync();
    QFile::remove(IndexPath(m_strSession));
}

QString CRecoveryStore::IndexPath(const QString& strSession) const
{
    return m_dir.filePath(strSession + kIndexSuffix);
}

// The window number comes after the last dash, which Forget relies on: the session id has dashes
// of its own.
QString CRecoveryStore::CopyPath(int nWindow) const
{
    return m_dir.filePath(QString("%1-%2.txt").arg(m_strSession).arg(nWindow));
}

bool CRecoveryStore::Write(int nWindow, const CGameMap& map, const QString& strFile, const CDiskFileState& fileState,
                           const QString& strTitle, std::string* pError)
{
    return CMapUtility().WriteMap(map, QFile::encodeName(CopyPath(nWindow)).toStdString(), pError) &&
           Record(nWindow, strFile, fileState, strTitle);
}

bool CRecoveryStore::WriteCopy(const QString& strCopy, const QByteArray& text, std::string* pError)
{
    std::string error;
    const bool bOk = CSafeFileWriter::Replace(strCopy, text, error);
    if (!bOk && pError)
        *pError = error;
    return bOk;
}

bool CRecoveryStore::Record(int nWindow, const QString& strFile, const CDiskFileState& fileState,
                            const QString& strTitle)
{
    const QString copy = CopyPath(nWindow);
    QSettings index(IndexPath(m_strSession), QSettings::IniFormat);
    index.beginGroup(QString::number(nWindow));
    index.setValue("copy", QFileInfo(copy).fileName());
    index.setValue("file", strFile);
    index.setValue("fileState", fileState.ToString());
    index.setValue("title", strTitle);
    index.setValue("time", QDateTime::currentDateTime());
    index.endGroup();
    // Written out now, since a crash would lose what QSettings still holds in memory, and so that
    // status() covers this write.
    index.sync();
    return index.status() == QSettings::NoError;
}

void CRecoveryStore::Remove(int nWindow)
{
    QSettings index(IndexPath(m_strSession), QSettings::IniFormat);
    index.remove(QString::number(nWindow));
    QFile::remove(CopyPath(nWindow));
}

std::vector<CRecoveryStore::SCopy> CRecoveryStore::TakeOrphans()
{
    std::vector<SCopy> copies;
    for (const QString& name : m_dir.entryList({QString("*") + kIndexSuffix}, QDir::Files, QDir::Name)) {
        const QString session = name.chopped(static_cast<qsizetype>(qstrlen(kIndexSuffix)));
        if (session == m_strSession)
            continue;
        // A live editor holds its lock; a lock left by a dead process is stale and taken over.
        auto pLock = std::make_unique<QLockFile>(m_dir.filePath(session + kLockSuffix));
        pLock->setStaleLockTime(0);
        if (!pLock->tryLock(0))
            continue;
        QSettings index(m_dir.filePath(name), QSettings::IniFormat);
        for (const QString& group : index.childGroups()) {
            index.beginGroup(group);
            // A copy kept by an editor that did not record the file's state reads as one whose
            // file changed: a save of it then asks first.
            copies.push_back({m_dir.filePath(index.value("copy").toString()), index.value("file").toString(),
                              index.value("title").toString(), index.value("time").toDateTime(),
                              CDiskFileState::FromString(index.value("fileState").toString())});
            index.endGroup();
        }
        // Held until Forget empties the session or the store ends, so that another editor's
        // tryLock fails.
        m_vecTaken.push_back(std::move(pLock));
    }
    std::sort(copies.begin(), copies.end(), [](const SCopy& a, const SCopy& b) { return a.time < b.time; });
    return copies;
}

void CRecoveryStore::Forget(const SCopy& copy)
{
    // Drops the last piece after a dash: "a-b-3.txt" gives the session "a-b".
    const QString session = QFileInfo(copy.strCopy).fileName().section('-', 0, -2);
    QFile::remove(copy.strCopy);
    const QString indexPath = IndexPath(session);
    QSettings index(indexPath, QSettings::IniFormat);
    for (const QString& group : index.childGroups()) {
        if (m_dir.filePath(index.value(group + "/copy").toString()) == copy.strCopy)
            index.remove(group);
    }
    index.sync();
    if (index.childGroups().isEmpty()) {
        QFile::remove(indexPath);
        for (auto& pLock : m_vecTaken) {
            if (pLock->fileName() == m_dir.filePath(session + kLockSuffix))
                pLock->unlock(); // removes the lock file
        }
    }
}
