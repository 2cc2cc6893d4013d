/*
 * Puts JSON keys, strings and single type letters into the base class's output. Key writes its
 * text unescaped, so it suits only plain names, while String escapes and TypeLetter goes through
 * String. Commas and brackets between values are the caller's to write.
 */
#include "CJsonWriter.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace {

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void CJsonWriter::Key(std::string_view key)
{
    Raw('"');
    Raw(key);
    Raw("\":");
}

void CJsonWriter::String(std::string_view s)
{
    // Declared outside the block because s may come to point into it and is read until the loop
    // ends.
    QByteArray utf8;
    if (!IsAscii(s)) {
        utf8 = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUtf8();
        s = std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    static constexpr char kHex[] = "0123456789abcdef";
    Raw('"');
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': Raw("\\\""); break;
        case '\\': Raw("\\\\"); break;
        case '\b': Raw("\\b"); break;
        case '\f': Raw("\\f"); break;
        case '\n': Raw("\\n"); break;
        case '\r': Raw("\\r"); break;
        case '\t': Raw("\\t"); break;
        default:
            if (u < 0x20) {
                Raw("\\u00");
                Raw(kHex[u >> 4]);
                Raw(kHex[u & 0xf]);
            } else {
                Raw(c);
            }
        }
    }
    Raw('"');
}

void CJsonWriter::TypeLetter(char c)
{
    // Latin-1 to UTF-8 by hand: a diff or an info of a million objects writes a million of these.
    const auto u = static_cast<unsigned char>(c);
    // For 0xe9 the two bytes are 0xc0 | 3 = 0xc3 and 0x80 | 0x29 = 0xa9.
    const char utf8[2] = {static_cast<char>(0xc0 | u >> 6), static_cast<char>(0x80 | (u & 0x3f))};
    String(u < 0x80 ? std::string_view(&c, 1) : std::string_view(utf8, 2));
}
