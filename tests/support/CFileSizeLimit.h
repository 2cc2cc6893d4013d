#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers this process's file-size limit (RLIMIT_FSIZE) for its lifetime, with SIGXFSZ ignored, so
// that a write past the limit fails with "File too large" instead of ending the process. The soft
// limit goes back up to where it was afterwards.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t nBytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = nBytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
