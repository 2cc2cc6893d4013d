#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Fixed texts and limits of the map file.
struct CMapFormat {
    static constexpr std::string_view kEndMissionInfo = "END_MISSION_INFO";
    static constexpr std::string_view kMusic = "music1.wav";
    // Longer mission lines are kept whole; check warns about them.
    static constexpr std::size_t kMaxLineLength = 255;
    // No file name is longer, so a longer background name is never looked up as a picture.
    static constexpr std::size_t kMaxFileNameLength = 255;
    static constexpr const char* kEndsEarly = "the file ends before the last tile block's \"#\"";
    // Far beyond any level (the largest map's tile blocks take about 60 MiB); reading more would
    // only exhaust memory.
    static constexpr qint64 kMaxFileSize = qint64{256} << 20;
    // Words quoted in messages are cut after this many bytes: a word can be as long as the file.
    static constexpr std::size_t kMaxQuotedLength = 80;

    // A word of the file in quotes for a message: a NUL byte shows as \0, and a word too long to
    // read is cut short with "...".
    static std::string Quoted(std::string_view s);
    // An object line's five fields: type, subtype, x, y within the tile and flag. The fifth
    // keeps any further dots, and a text without a dot serves as every field still missing.
    static std::array<std::string_view, 5> SplitObjectLine(std::string_view strLine);
};
