#include "CMapTokenizer.h"

#include <algorithm>

CMapTokenizer::CMapTokenizer(QByteArray data) : m_data(std::move(data)) {}

bool CMapTokenizer::IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool CMapTokenizer::ReadLine(std::string& strLine)
{
    if (m_nPos >= m_data.size())
        return false;
    m_nTokenLine = m_nLine;
    qsizetype end = m_data.indexOf('\n', m_nPos);
    qsizetype next = m_data.size();
    if (end < 0) {
        end = m_data.size();
    } else {
        next = end + 1;
        ++m_nLine;
        if (end > m_nPos && m_data[end - 1] == '\r')
            --end;
    }
    strLine.assign(m_data.constData() + m_nPos, static_cast<size_t>(end - m_nPos));
    m_nPos = next;
    return true;
}

bool CMapTokenizer::ReadWord(std::string& strWord)
{
    const char* p = m_data.constData();
    while (m_nPos < m_data.size() && IsSpace(p[m_nPos])) {
        if (p[m_nPos] == '\n')
            ++m_nLine;
        ++m_nPos;
    }
    if (m_nPos >= m_data.size())
        return false;
    m_nTokenLine = m_nLine;
    const qsizetype start = m_nPos;
    while (m_nPos < m_data.size() && !IsSpace(p[m_nPos]))
        ++m_nPos;
    strWord.assign(p + start, static_cast<size_t>(m_nPos - start));
    return true;
}

int CMapTokenizer::LastLine() const
{
    const qsizetype n = m_data.count('\n');
    const bool bOpenLastLine = !m_data.isEmpty() && !m_data.endsWith('\n');
    return std::max<int>(1, static_cast<int>(n) + (bOpenLastLine ? 1 : 0));
}
