/*
 * Moves the preferences between the QSettings store and a plain object, and checks typed text
 * before it becomes a value. Loading replaces stored numbers that cannot be used with a default,
 * one by one. The Read functions work in two steps, whole number and then range; they write the
 * value only on success, and otherwise the reason. The Problem functions return an empty string
 * when there is nothing to refuse.
 */
#include "CEditorSettings.h"

#include "model/CGridSnap.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// A positive number of milliseconds from the store, else the default.
int StoredMilliseconds(const QSettings& settings, const char* pszKey, int nDefault)
{
    // The flag is false for text that is no number or does not fit an int. Zero and negative
    // numbers do convert, so they are refused separately: "abc" and "0" both give the default.
    bool bNumber = false;
    const int n = settings.value(pszKey, nDefault).toInt(&bNumber);
    return bNumber && n > 0 ? n : nDefault;
}

int StoredStep(const QSettings& settings, const char* pszKey)
{
    // Text that is no number converts to 0, and a number IsStep refuses becomes 0 as well, so both
    // read as no grid.
    const int n = settings.value(pszKey, 0).toInt();
    return CGridSnap::IsStep(n) ? n : 0;
}

// Blanks around the number are allowed; empty text and fractions fail. The 64-bit type lets a
// number too big for an int, such as 5000000000, reach the caller's range check, which can then
// name it in the refusal.
bool ReadWhole(const QString& strText, qlonglong& n)
{
    bool bNumber = false;
    n = strText.trimmed().toLongLong(&bNumber);
    return bNumber;
}

} // namespace

CEditorSettings CEditorSettings::Load()
{
    const QSettings settings;
    CEditorSettings s;
    s.m_strGameFolder = settings.value(kGameFolderKey).toString();
    s.m_nIdleMilliseconds = StoredMilliseconds(settings, kIdleKey, kDefaultIdleMilliseconds);
    s.m_nMaxMilliseconds = StoredMilliseconds(settings, kMaxKey, kDefaultMaxMilliseconds);
    s.m_nGridStep = StoredStep(settings, kGridStepKey);
    s.m_nCustomGridStep = StoredStep(settings, kCustomGridStepKey);
    s.m_bPlainClickReplaces = settings.value(kPlainClickReplacesKey, false).toBool();
    return s;
}

void CEditorSettings::Save() const
{
    QSettings settings;
    // An empty folder leaves the stored one as it was. The path is made absolute because a
    // relative one would mean another folder once the editor starts from another directory.
    if (!m_strGameFolder.isEmpty())
        settings.setValue(kGameFolderKey, QDir(m_strGameFolder).absolutePath());
    settings.setValue(kIdleKey, m_nIdleMilliseconds);
    settings.setValue(kMaxKey, m_nMaxMilliseconds);
    settings.setValue(kPlainClickReplacesKey, m_bPlainClickReplaces);
}

bool CEditorSettings::ReadGridStep(const QString& strText, int& nStep, QString& strWhy)
{
    qlonglong n = 0;
    if (!ReadWhole(strText, n)) {
        strWhy = "The step must be a whole number of pixels, from 1 to 360.";
        return false;
    }
    if (n < CGridSnap::kMinStep || n > CGridSnap::kMaxStep) {
        strWhy = QString("A step of %1 pixels is not possible: the step must be from 1 to 360 pixels, "
                         "no more than a tile's height.")
                     .arg(n);
        return false;
    }
    nStep = static_cast<int>(n);
    return true;
}

bool CEditorSettings::ReadIdleSeconds(const QString& strText, int& nMilliseconds, QString& strWhy)
{
    qlonglong n = 0;
    if (!ReadWhole(strText, n)) {
        strWhy = QString("The wait must be a whole number of seconds, from %1 to %2.")
                     .arg(kMinIdleSeconds)
                     .arg(kMaxIdleSeconds);
        return false;
    }
    if (n < kMinIdleSeconds || n > kMaxIdleSeconds) {
        strWhy = QString("A wait of %1 seconds is not possible: it must be from %2 to %3 seconds.")
                     .arg(n)
                     .arg(kMinIdleSeconds)
                     .arg(kMaxIdleSeconds);
        return false;
    }
    // The range is checked in seconds first, so the product fits an int: at most 600 * 1000 =
    // 600000.
    nMilliseconds = static_cast<int>(n * 1000);
    return true;
}

bool CEditorSettings::ReadMaxSeconds(const QString& strText, int& nMilliseconds, QString& strWhy)
{
    qlonglong n = 0;
    if (!ReadWhole(strText, n)) {
        strWhy = QString("The time between copies must be a whole number of seconds, from %1 to %2.")
                     .arg(kMinMaxSeconds)
                     .arg(kMaxMaxSeconds);
        return false;
    }
    if (n < kMinMaxSeconds || n > kMaxMaxSeconds) {
        strWhy = QString("%1 seconds between copies is not possible: it must be from %2 to %3 seconds.")
                     .arg(n)
                     .arg(kMinMaxSeconds)
                     .arg(kMaxMaxSeconds);
        return false;
    }
    nMilliseconds = static_cast<int>(n * 1000);
    return true;
}

QString CEditorSettings::IntervalsProblem(int nIdleMilliseconds, int nMaxMilliseconds)
{
    // Shorter, it would always come first, and the wait after the last edit would never count.
    if (nMaxMilliseconds >= nIdleMilliseconds)
        return {};
    // Dividing by 1000.0 keeps part seconds: 2500 shows as 2.5, and 3000 as 3.
    return QString("The time between copies cannot be shorter than the wait after the last edit (%1 seconds).")
        .arg(QString::number(nIdleMilliseconds / 1000.0));
}

QString CEditorSettings::GameFolderProblem(const QString& strFolder)
{
    const QString folder = strFolder.trimmed();
    // The checks go from the broadest to the narrowest, so the reason names the first thing to put
    // right.
    if (folder.isEmpty())
        return "Name the game folder: the folder that holds images/game/.";
    if (!QFileInfo(folder).isDir())
        return QString("There is no folder %1.").arg(folder);
    if (!QDir(folder).exists("images/game"))
        return QString("%1 holds no images/game/: the game folder is the one that holds the game's pictures.")
            .arg(folder);
    return {};
}
