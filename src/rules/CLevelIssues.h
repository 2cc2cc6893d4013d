#pragma once

#include "CLevelRules.h"
#include "model/CGameMap.h"
#include "model/CObjectRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The level's issues, found by its rules and kept up to date as the map is edited: after an
// edit only the tiles it touched are checked again.
class CLevelIssues {
public:
    struct SIssue {
        bool bError = false;
        std::string strText;
        int nTile = -1;  // -1: the map as a whole
        int nIndex = -1; // the object within its tile, or -1
        // What found it, for whoever places it among other messages (quarvex-map check): the
        // duplicate rule, which looks at the object's whole tile, or a code key's (0 A, 1 B, 2 C).
        bool bDuplicate = false;
        int nCodeKey = -1;
        bool operator==(const SIssue&) const = default;
    };

    // How the texts name an object, in quotes. By default its object line as the writer writes it;
    // quarvex-map check names it by its word as written in the file.
    using ObjectName = std::function<std::string(CObjectRef ref, const CGameObject& o)>;
    void SetObjectName(ObjectName name) { m_name = std::move(name); }

    // Every rule over the whole map.
    void CheckAll(const CGameMap& map);
    // The same in steps, so that a large map is checked between other work: Begin, then
    // CheckSome until it returns true. Edits may be checked (CheckTiles) at any time in between.
    void Begin(const CGameMap& map);
    bool CheckSome(const CGameMap& map, int nObjects);
    bool IsComplete() const { return m_nNextTile < 0; }
    // These tiles only, and the rules about the map's header; whether any issue came or went.
    bool CheckTiles(const CGameMap& map, const std::vector<int>& tiles);

    // In map order: the map's own first, then tile by tile; at most nMax of them.
    std::vector<SIssue> Issues(size_t nMax = SIZE_MAX) const;

    // The same rules for whoever lists a map's issues once and keeps none (quarvex-map check): each
    // issue handed to sink(SIssue&&) as it is found, in the order Issues() lists them. name as
    // SetObjectName's, or empty for the default. In line: this runs for every object of the map.
    template <class Sink> static void FindInHeader(const CGameMap& map, Sink&& sink);
    template <class Sink> static void FindInTile(const CGameMap& map, int nTile, const ObjectName& name, Sink&& sink);
    int Warnings() const { return m_nWarnings; }
    int Errors() const { return m_nErrors; }

private:
    struct SNaming {
        const ObjectName* pName;
        const CGameObject* pObject;
        CObjectRef ref;
        std::string Name() const;
    };

    void CheckTile(const CGameMap& map, int nTile);
    void Forget(int nTile);
    void CheckHeader(const CGameMap& map);
    // Adds (nSign 1) or takes away (-1) the counts of these issues.
    void Count(const std::vector<SIssue>& issues, int nSign);

    std::vector<SIssue> m_vecHeader;
    // The next tile of a check in steps, or -1 when none is under way.
    int m_nNextTile = -1;
    // Only the tiles that have any.
    std::map<int, std::vector<SIssue>> m_mapTiles;
    int m_nWarnings = 0;
    int m_nErrors = 0;
    ObjectName m_name;
};

template <class Sink> void CLevelIssues::FindInHeader(const CGameMap& map, Sink&& sink)
{
    const int tiles[] = {map.m_nCodeKeyTileA, map.m_nCodeKeyTileB, map.m_nCodeKeyTileC};
    for (int i = 0; i < 3; ++i) {
        if (!CLevelRules::CodeKeyTileIsValid(map, tiles[i]))
            sink(SIssue{false, CLevelRules::CodeKeyText(i, tiles[i]), -1, -1, false, i});
    }
}

template <class Sink> void CLevelIssues::FindInTile(const CGameMap& map, int nTile, const ObjectName& name, Sink&& sink)
{
    const CTileList& list = map.m_vecTiles[static_cast<size_t>(nTile)];
    if (list.empty())
        return;
    const std::vector<int> duplicates = CLevelRules::Duplicates(list);
    for (size_t i = 0; i < list.size(); ++i) {
        const int nIndex = static_cast<int>(i);
        // One reference captured, so that the rules' std::function holds it without an allocation.
        const SNaming naming{&name, &list[i], {nTile, nIndex}};
        const auto objectName = [&naming] { return naming.Name(); };
        CLevelRules::CheckObject(list[i], objectName, [&sink, nTile, nIndex](std::string strText) {
            sink(SIssue{false, std::move(strText), nTile, nIndex, false, -1});
        });
        if (const int nEarlier = duplicates[i]; nEarlier >= 0)
            sink(SIssue{false, CLevelRules::DuplicateText(objectName(), nEarlier), nTile, nIndex, true, -1});
    }
}
