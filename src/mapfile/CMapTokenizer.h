#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

// Reads a map file's text the way the format defines it: whole lines for the mission section,
// then whitespace-separated words, counting lines so that every problem can name its line.
class CMapTokenizer {
public:
    explicit CMapTokenizer(QByteArray data);

    // The next line without its end (LF, or CR LF); false at the end of the text.
    bool ReadLine(std::string& strLine);
    // The next word after whitespace; false when only whitespace is left.
    bool ReadWord(std::string& strWord);
    // The same, as a view into the text, valid while the tokenizer lives.
    bool NextWord(std::string_view& word);
    // For a caller that reads a word itself: the text from the next word on (empty when only
    // whitespace is left), that word's line becoming TokenLine; then Skip past the n bytes it read.
    std::string_view Rest();
    void Skip(size_t n) { m_nPos += static_cast<qsizetype>(n); }
    // The line the last line or word started on.
    int TokenLine() const { return m_nTokenLine; }
    // The file's last line, where a read that ran out of text reports.
    int LastLine() const;

    const QByteArray& Data() const { return m_data; }
    qsizetype Position() const { return m_nPos; }

    static bool IsSpace(char c)
    {
        // Space, or one of \t \n \v \f \r (9 to 13).
        return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
    }

private:
    QByteArray m_data;
    qsizetype m_nPos = 0;
    int m_nLine = 1;
    int m_nTokenLine = 0;
};
