/*
 * Walks the text with one byte position and one line counter that all reading calls share, so line
 * reads and word reads can be mixed. A word read stops on the byte right after the word, so a
 * ReadLine that follows gets the remainder of that same line.
 */
#include "CMapTokenizer.h"

#include <algorithm>

CMapTokenizer::CMapTokenizer(QByteArray data) : m_data(std::move(data)) {}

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
        // The position test keeps the look back inside this line, so an empty first line reads no
        // byte before the text.
        if (end > m_nPos && m_data.at(end - 1) == '\r')
            --end;
    }
    strLine.assign(m_data.constData() + m_nPos, static_cast<size_t>(end - m_nPos));
    m_nPos = next;
    return true;
}

bool CMapTokenizer::ReadWord(std::string& strWord)
{
    std::string_view word;
    if (!NextWord(word))
        return false;
    strWord.assign(word);
    return true;
}

std::string_view CMapTokenizer::Rest()
{
    const char* const begin = m_data.constData();
    const char* const end = begin + m_data.size();
    const char* p = begin + m_nPos;
    for (; p < end && IsSpace(*p); ++p)
        m_nLine += *p == '\n';
    // The position stops at the word, not past it. Skip counts no lines, so the bytes skipped must
    // hold no line feed.
    m_nPos = p - begin;
    m_nTokenLine = m_nLine;
    return std::string_view(p, static_cast<size_t>(end - p));
}

bool CMapTokenizer::NextWord(std::string_view& word)
{
    // A pointer walk: this runs for every byte of the tile blocks.
    const char* const begin = m_data.constData();
    const char* const end = begin + m_data.size();
    const char* p = begin + m_nPos;
    for (; p < end && IsSpace(*p); ++p)
        m_nLine += *p == '\n';
    if (p == end) {
        m_nPos = m_data.size();
        return false;
    }
    m_nTokenLine = m_nLine;
    const char* const start = p;
    while (p < end && !IsSpace(*p))
        ++p;
    word = std::string_view(start, static_cast<size_t>(p - start));
    m_nPos = p - begin;
    return true;
}

int CMapTokenizer::LastLine() const
{
    // "a" LF "b" has one LF and an open last line, so 2; with a closing LF it is still 2.
    const qsizetype n = m_data.count('\n');
    const bool bOpenLastLine = !m_data.isEmpty() && !m_data.endsWith('\n');
    return std::max<int>(1, static_cast<int>(n) + (bOpenLastLine ? 1 : 0));
}
