#pragma once

#include "mapfile/CMapDiagnostic.h"

#include <functional>
#include <vector>

class CGameMap;
class CMapReadReport;

// What quarvex-map check says of one map file: the reader's diagnostics about the file's form and
// the level's issues as the Issues dock finds them (CLevelIssues), each on its line, as one list in
// file order. Within one object: the rules it breaks, then its fields the reader clamped, then its
// being a duplicate. The reader's error, where the read stopped, comes last.
class CMapCheck {
public:
    // map and report as a read with report.m_bCollectObjectWarnings left them, failed or not: the
    // objects are named by their words as written in the file.
    static std::vector<CMapDiagnostic> Diagnostics(const CGameMap& map, const CMapReadReport& report);
    // The same list handed to sink one message at a time, for a long one (quarvex-map check of a
    // large map): a map whose tile blocks came in order keeps none of its messages.
    using Sink = std::function<void(CMapDiagnostic&& d)>;
    static void List(const CGameMap& map, const CMapReadReport& report, const Sink& sink);
};
