/*
 * Prints one map diff in either of two forms, walking the same header fields, mission lines and
 * tiles for both. Text writes a summary line for each tile and has TextObject add the lines below
 * it; Json nests the same data, with JsonTile sorting a tile's changes into one list for each
 * kind. The Name overloads give both forms their words. Output only goes into the caller's buffer:
 * the caller calls Finish and learns there whether it was written.
 */
#include "CMapDiffPrinter.h"

#include "CJsonWriter.h"

#include <array>
#include <utility>

namespace {

using EField = CMapDiff::EField;
using EObject = CMapDiff::EObject;
using ETile = CMapDiff::ETile;
using ELine = CMapDiff::ELine;
using SObject = CMapDiff::SObject;

// How one header field is shown in each form. The diff holds values as text, so bString says
// whether a value needs quotes or goes out bare, which in JSON means it must already read as a
// number or as true or false.
struct SFieldName {
    const char* pText;
    const char* pJson;
    bool bString;
};

SFieldName Name(EField eField)
{
    switch (eField) {
    case EField::Background: return {"background", "background", true};
    case EField::TileCount: return {"tile count", "tileCount", false};
    case EField::CodeKeyTileA: return {"code key A tile", "codeKeyTileA", false};
    case EField::CodeKeyTileB: return {"code key B tile", "codeKeyTileB", false};
    case EField::CodeKeyTileC: return {"code key C tile", "codeKeyTileC", false};
    case EField::MapFlag: return {"true/false value", "mapFlag", false};
    }
    // Reached only by a value outside the enumerators; with no default label above, a compiler can
    // warn when a new enumerator has no case.
    return {"", "", false};
}

// These words serve the text lines and are also the JSON keys of a tile's lists, so rewording one
// changes both outputs.
const char* Name(EObject eChange)
{
    switch (eChange) {
    case EObject::Moved: return "moved";
    case EObject::Changed: return "changed";
    case EObject::Added: return "added";
    case EObject::Removed: return "removed";
    }
    return "";
}

const char* Name(ELine eChange)
{
    switch (eChange) {
    case ELine::Changed: return "changed";
    case ELine::Added: return "added";
    case ELine::Removed: return "removed";
    }
    return "";
}

const char* Name(ETile eState)
{
    switch (eState) {
    case ETile::Changed: return "changed";
    case ETile::Added: return "added";
    case ETile::Removed: return "removed";
    }
    return "";
}

// For the text form only: nothing is escaped, so a quote inside the text shows as it is. JSON goes
// through CJsonWriter::String instead.
void Quoted(COutputBuffer& out, const std::string& s)
{
    out.Raw('"');
    out.Raw(s);
    out.Raw('"');
}

// "e.4", as the object's line starts.
void Type(COutputBuffer& out, const SObject& o)
{
    out.Raw(o.cType);
    out.Raw('.');
    out.Number(o.nSubtype);
}

// "x 10, y 20"
void Place(COutputBuffer& out, const SObject& o)
{
    out.Raw("x ");
    out.Number(o.nX);
    out.Raw(", y ");
    out.Number(o.nY);
}

void FromTo(COutputBuffer& out, const char* pField, int nBefore, int nAfter)
{
    out.Raw(pField);
    out.Raw(" from ");
    out.Number(nBefore);
    out.Raw(" to ");
    out.Number(nAfter);
}

} // namespace

// Only a reference to the diff is kept, so the diff must outlive the printer; the two names are
// the printer's own.
CMapDiffPrinter::CMapDiffPrinter(const CMapDiff& diff, std::string strBefore, std::string strAfter)
    : m_diff(diff), m_strBefore(std::move(strBefore)), m_strAfter(std::move(strAfter))
{}

void CMapDiffPrinter::Text(COutputBuffer& out, bool bNamesWhenSame) const
{
    if (!m_diff.IsSame() || bNamesWhenSame) {
        out.Raw("--- ");
        out.Raw(m_strBefore);
        out.Raw("\n+++ ");
        out.Raw(m_strAfter);
        out.Raw('\n');
    }
    if (m_diff.IsSame()) {
        out.Raw("no change\n");
        return;
    }
    for (const CMapDiff::SField& f : m_diff.Fields()) {
        const SFieldName name = Name(f.eField);
        out.Raw(name.pText);
        out.Raw(" from ");
        name.bString ? Quoted(out, f.strBefore) : out.Raw(f.strBefore);
        out.Raw(" to ");
        name.bString ? Quoted(out, f.strAfter) : out.Raw(f.strAfter);
        out.Raw('\n');
    }
    for (const CMapDiff::SLine& l : m_diff.MissionLines()) {
        out.Raw("mission line ");
        out.Number(l.nLine);
        if (l.eChange == ELine::Changed) {
            out.Raw(" from ");
            Quoted(out, l.strBefore);
            out.Raw(" to ");
        } else {
            out.Raw(' ');
            out.Raw(Name(l.eChange));
            out.Raw(": ");
        }
        // Ends all three forms: the old text for a removed line, which has no new one, and the new
        // text otherwise.
        Quoted(out, l.eChange == ELine::Removed ? l.strBefore : l.strAfter);
        out.Raw('\n');
    }
    for (const CMapDiff::STile& tile : m_diff.Tiles())
        TextTile(out, tile);
}

void CMapDiffPrinter::TextTile(COutputBuffer& out, const CMapDiff::STile& tile) const
{
    const auto changes = m_diff.Changes(tile);
    // Indexed by the enumerator's value, so each must stay below 4; a new kind of change needs a
    // larger array and a place in the list below.
    std::array<int, 4> counts{};
    for (const CMapDiff::SObjectChange& c : changes)
        ++counts[static_cast<size_t>(c.eChange)];
    // Numbered as the file's blocks are, from 1.
    out.Raw("tile block ");
    out.Number(tile.nTile + 1);
    if (tile.eState != ETile::Changed)
        out.Raw(tile.eState == ETile::Added ? " (a new tile)" : " (the tile is gone)");
    // The colon comes only with the first count and commas after it: nTile 2 with two moves and
    // one addition gives "tile block 3: 2 moved, 1 added".
    const char* pSeparator = ": ";
    // This list, not the enum, fixes the order of the counts; kinds with a count of zero are left
    // out.
    for (const EObject e : {EObject::Moved, EObject::Changed, EObject::Added, EObject::Removed}) {
        if (const int n = counts[static_cast<size_t>(e)]) {
            out.Raw(pSeparator);
            out.Number(n);
            out.Raw(' ');
            out.Raw(Name(e));
            pSeparator = ", ";
        }
    }
    out.Raw('\n');
    // The object lines keep the diff's own order and are not grouped by kind as the counts are.
    for (const CMapDiff::SObjectChange& c : changes)
        TextObject(out, c);
}

void CMapDiffPrinter::TextObject(COutputBuffer& out, const CMapDiff::SObjectChange& change)
{
    const SObject& before = change.before;
    const SObject& after = change.after;
    out.Raw("  ");
    out.Raw(Name(change.eChange));
    out.Raw(' ');
    switch (change.eChange) {
    // Type, subtype and flag come from the new side alone; only the place is shown from both.
    case EObject::Moved:
        Type(out, after);
        out.Raw(" (flag ");
        out.Number(after.nFlag);
        out.Raw(") from ");
        Place(out, before);
        out.Raw(" to ");
        Place(out, after);
        break;
    // Named by its old subtype, placed where it is now: "changed e.4 at x 10, y 20: subtype from 4
    // to 5, flag from 0 to 1".
    case EObject::Changed:
        Type(out, before);
        out.Raw(" at ");
        Place(out, after);
        out.Raw(": ");
        if (before.nSubtype != after.nSubtype)
            FromTo(out, "subtype", before.nSubtype, after.nSubtype);
        // The comma is wanted only when both parts are printed.
        if (before.nSubtype != after.nSubtype && before.nFlag != after.nFlag)
            out.Raw(", ");
        if (before.nFlag != after.nFlag)
            FromTo(out, "flag", before.nFlag, after.nFlag);
        break;
    case EObject::Added:
    case EObject::Removed: {
        // Only one side describes the object: the new one if it was added, the old one if it was
        // removed.
        const SObject& o = change.eChange == EObject::Added ? after : before;
        Type(out, o);
        out.Raw(" at ");
        Place(out, o);
        out.Raw(", flag ");
        out.Number(o.nFlag);
        break;
    }
    }
    out.Raw('\n');
}

// Writes the top-level keys in alphabetical order by the order of the calls: header, missionLines,
// new, old, same, tiles. A new key has to be put in its sorted place by hand, with its comma.
void CMapDiffPrinter::Json(CJsonWriter& out) const
{
    out.Raw('{');
    JsonFields(out);
    out.Raw(',');
    JsonMissionLines(out);
    out.Raw(',');
    out.Key("new");
    out.String(m_strAfter);
    out.Raw(',');
    out.Key("old");
    out.String(m_strBefore);
    out.Raw(',');
    out.Key("same");
    out.Raw(m_diff.IsSame() ? "true" : "false");
    out.Raw(',');
    out.Key("tiles");
    out.Raw('[');
    const char* pSeparator = "";
    for (const CMapDiff::STile& tile : m_diff.Tiles()) {
        out.Raw(pSeparator);
        JsonTile(out, tile);
        pSeparator = ",";
    }
    out.Raw("]}\n");
}

void CMapDiffPrinter::JsonFields(CJsonWriter& out) const
{
    // Values of their own JSON types, as info writes them.
    out.Key("header");
    out.Raw('[');
    const char* pSeparator = "";
    for (const CMapDiff::SField& f : m_diff.Fields()) {
        const SFieldName name = Name(f.eField);
        out.Raw(pSeparator);
        out.Raw('{');
        out.Key("field");
        out.String(name.pJson);
        out.Raw(',');
        out.Key("new");
        // A number or boolean goes out without quotes so that a JSON reader sees its real type.
        name.bString ? out.String(f.strAfter) : out.Raw(f.strAfter);
        out.Raw(',');
        out.Key("old");
        name.bString ? out.String(f.strBefore) : out.Raw(f.strBefore);
        out.Raw('}');
        pSeparator = ",";
    }
    out.Raw(']');
}

void CMapDiffPrinter::JsonMissionLines(CJsonWriter& out) const
{
    out.Key("missionLines");
    out.Raw('[');
    const char* pSeparator = "";
    for (const CMapDiff::SLine& l : m_diff.MissionLines()) {
        out.Raw(pSeparator);
        out.Raw('{');
        out.Key("change");
        out.String(Name(l.eChange));
        out.Raw(',');
        out.Key("line");
        out.Number(l.nLine);
        // A changed line passes this test and the next and gets both texts; an added one gets only
        // "new", a removed one only "old". Each part brings its own leading comma, as "line" is
        // always written before it.
        if (l.eChange != ELine::Removed) {
            out.Raw(',');
            out.Key("new");
            out.String(l.strAfter);
        }
        if (l.eChange != ELine::Added) {
            out.Raw(',');
            out.Key("old");
            out.String(l.strBefore);
        }
        out.Raw('}');
        pSeparator = ",";
    }
    out.Raw(']');
}

// Goes through the tile's changes once for each of the four kinds, since the lists must come out
// one after another while the changes may be mixed. A kind with no changes still gets its key,
// with an empty list.
void CMapDiffPrinter::JsonTile(CJsonWriter& out, const CMapDiff::STile& tile) const
{
    const auto changes = m_diff.Changes(tile);
    out.Raw('{');
    // Keys in alphabetical order: added, block, changed, moved, removed, state.
    const auto list = [&out, changes](EObject eChange) {
        out.Key(Name(eChange));
        out.Raw('[');
        const char* pSeparator = "";
        for (const CMapDiff::SObjectChange& c : changes) {
            if (c.eChange != eChange)
                continue;
            out.Raw(pSeparator);
            // Set before the branch below, whose continue would otherwise skip it and leave added
            // or removed objects with no comma between them.
            pSeparator = ",";
            // An added or removed object stands in the list by itself; a moved or changed one is a
            // pair of its new and old states.
            if (eChange == EObject::Added || eChange == EObject::Removed) {
                JsonObject(out, eChange == EObject::Added ? c.after : c.before);
                continue;
            }
            out.Raw('{');
            out.Key("new");
            JsonObject(out, c.after);
            out.Raw(',');
            out.Key("old");
            JsonObject(out, c.before);
            out.Raw('}');
        }
        out.Raw(']');
    };
    list(EObject::Added);
    out.Raw(',');
    out.Key("block");
    // Counted from 1 as in the text form: nTile 0 is block 1.
    out.Number(tile.nTile + 1);
    out.Raw(',');
    list(EObject::Changed);
    out.Raw(',');
    list(EObject::Moved);
    out.Raw(',');
    list(EObject::Removed);
    out.Raw(',');
    out.Key("state");
    out.String(Name(tile.eState));
    out.Raw('}');
}

void CMapDiffPrinter::JsonObject(CJsonWriter& out, const SObject& o)
{
    // The object's line's fields: the y within the tile, as the file writes it.
    out.Raw('{');
    out.Key("flag");
    out.Number(o.nFlag);
    out.Raw(',');
    out.Key("subtype");
    out.Number(o.nSubtype);
    out.Raw(',');
    out.Key("type");
    // Not String: a lone byte above 127 is not valid UTF-8 and would be replaced there, losing the
    // letter.
    out.TypeLetter(o.cType);
    out.Raw(',');
    out.Key("x");
    out.Number(o.nX);
    out.Raw(',');
    out.Key("y");
    out.Number(o.nY);
    out.Raw('}');
}
