#pragma once

#include <QString>

// How reading or writing a map file ended: done, failed (with the reason, in words the designer
// can read), or cancelled by the designer, which is no failure and has nothing to report.
class CFileResult {
public:
    static CFileResult Done() { return CFileResult(EStatus::Done, {}); }
    static CFileResult Failed(const QString& strWhy) { return CFileResult(EStatus::Failed, strWhy); }
    static CFileResult Cancelled() { return CFileResult(EStatus::Cancelled, {}); }

    bool IsDone() const { return m_eStatus == EStatus::Done; }
    bool IsFailed() const { return m_eStatus == EStatus::Failed; }
    bool IsCancelled() const { return m_eStatus == EStatus::Cancelled; }
    // Empty unless it failed.
    const QString& Why() const { return m_strWhy; }

private:
    enum class EStatus { Done, Failed, Cancelled };
    CFileResult(EStatus eStatus, const QString& strWhy) : m_eStatus(eStatus), m_strWhy(strWhy) {}

    EStatus m_eStatus;
    QString m_strWhy;
};
