#pragma once

#include "model/CMapDiff.h"

#include <string>

class CJsonWriter;
class COutputBuffer;

// What quarvex-map diff prints of a CMapDiff: lines a reviewer reads, or the same as JSON. The two
// maps are named as the caller names them ("a.txt", "a/levels/one.txt", "/dev/null").
class CMapDiffPrinter {
public:
    CMapDiffPrinter(const CMapDiff& diff, std::string strBefore, std::string strAfter);

    // "--- BEFORE" and "+++ AFTER", then the header's changes, then a line a tile and an indented
    // line an object; two maps that are the same print "no change" alone, or after the names with
    // bNamesWhenSame.
    void Text(COutputBuffer& out, bool bNamesWhenSame = false) const;
    void Json(CJsonWriter& out) const;

private:
    void TextTile(COutputBuffer& out, const CMapDiff::STile& tile) const;
    static void TextObject(COutputBuffer& out, const CMapDiff::SObjectChange& change);
    static void JsonObject(CJsonWriter& out, const CMapDiff::SObject& o);
    void JsonFields(CJsonWriter& out) const;
    void JsonMissionLines(CJsonWriter& out) const;
    void JsonTile(CJsonWriter& out, const CMapDiff::STile& tile) const;

    const CMapDiff& m_diff;
    std::string m_strBefore;
    std::string m_strAfter;
};
