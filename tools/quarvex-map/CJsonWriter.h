#pragma once

#include "COutputBuffer.h"

#include <string_view>

// JSON as quarvex-map writes it: compact, keys in the order given (alphabetical, as Qt's
// QJsonDocument writes them), texts escaped as Qt escapes them, streamed as it is made.
class CJsonWriter : public COutputBuffer {
public:
    using COutputBuffer::COutputBuffer;

    // "key":
    void Key(std::string_view key);
    // A map text as a JSON string. Texts are 8-bit; they show as UTF-8, the encoding designers
    // type in, with what is not UTF-8 replaced as Qt replaces it.
    void String(std::string_view s);
    // A type letter: one byte, as Latin-1, so that a letter above 127 shows as that character.
    void TypeLetter(char c);
};
