#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Output gathered and handed to its stream a large piece at a time: a diff or the JSON of a large
// map is millions of short pieces, and a stream written line by line (a terminal, a pager's pipe)
// would cost a write to the system for each line.
class COutputBuffer {
public:
    explicit COutputBuffer(std::FILE* pOut);
    ~COutputBuffer();
    COutputBuffer(const COutputBuffer&) = delete;
    COutputBuffer& operator=(const COutputBuffer&) = delete;

    void Raw(std::string_view s)
    {
        m_strBuffer.append(s);
        FlushWhenFull();
    }
    void Raw(char c)
    {
        m_strBuffer += c;
        FlushWhenFull();
    }
    void Number(long long n)
    {
        char text[24];
        Raw(std::string_view(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, n).ptr - text)));
    }
    // Writes out what is gathered, through the stream's own buffer too; false when any of the
    // output could not be written.
    bool Finish();

private:
    void FlushWhenFull()
    {
        if (m_strBuffer.size() >= kFlushSize)
            Flush();
    }
    void Flush();

    static constexpr std::size_t kFlushSize = std::size_t{1} << 16;
    std::FILE* m_pOut;
    std::string m_strBuffer;
    bool m_bFailed = false;
};
