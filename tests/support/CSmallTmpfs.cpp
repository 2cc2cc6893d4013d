/*
 * Mounts a small tmpfs over a temporary folder and writes files into it without buffering, so that
 * a full disk shows at the write itself.
 */
#include "CSmallTmpfs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

CSmallTmpfs::CSmallTmpfs(int nKiB)
{
    const std::string options = "size=" + std::to_string(nKiB) + "k,mode=0777";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.c_str()) == 0)
        m_bMounted = true;
    else
        m_strWhy = std::string("cannot mount a small tmpfs here (needs root): ") + std::strerror(errno);
}

CSmallTmpfs::~CSmallTmpfs()
{
    // Unmounted before m_dir's destructor removes the folder; MNT_DETACH works even while a file
    // there is open.
    if (m_bMounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString CSmallTmpfs::Path(const QString& strName) const
{
    return m_dir.filePath(strName);
}

bool CSmallTmpfs::WriteFile(const QString& strName, const QByteArray& data) const
{
    QFile file(Path(strName));
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(data) == data.size();
}

void CSmallTmpfs::Fill() const
{
    QFile file(Path("filler"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(1024, 'f');
    // write() gives -1 once no space is left, which ends the loop.
    while (file.write(block) > 0) {
    }
}

QStringList CSmallTmpfs::Entries() const
{
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
