/*
 * Hands gathered text to the stream in blocks and remembers a failed write until Finish.
 */
#include "COutputBuffer.h"

COutputBuffer::COutputBuffer(std::FILE* pOut) : m_pOut(pOut)
{
    m_strBuffer.reserve(kFlushSize + 4096);
}

COutputBuffer::~COutputBuffer()
{
    Flush();
}

bool COutputBuffer::Finish()
{
    Flush();
    return !m_bFailed && std::fflush(m_pOut) == 0;
}

void COutputBuffer::Flush()
{
    if (!m_strBuffer.empty() && std::fwrite(m_strBuffer.data(), 1, m_strBuffer.size(), m_pOut) != m_strBuffer.size())
        m_bFailed = true;
    // Cleared even after a failed write, so no later flush repeats it.
    m_strBuffer.clear();
}
