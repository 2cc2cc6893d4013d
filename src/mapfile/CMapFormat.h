#pragma once

#include <QtGlobal>

#include <cstddef>
#include <string_view>

// Fixed texts and limits of the map file.
struct CMapFormat {
    static constexpr std::string_view kEndMissionInfo = "END_MISSION_INFO";
    static constexpr std::string_view kMusic = "music1.wav";
    // Longer mission lines are kept whole; check warns about them.
    static constexpr std::size_t kMaxLineLength = 255;
    static constexpr const char* kEndsEarly = "the file ends before the last tile block's \"#\"";
    // Far beyond any level (the largest map's tile blocks take about 60 MiB); reading more would
    // only exhaust memory.
    static constexpr qint64 kMaxFileSize = qint64{256} << 20;
};
