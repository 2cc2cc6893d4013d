/*
 * Presents the objects of a map as table rows in map order, tile by tile, without copying the
 * objects. With no filter a row is worked out from m_vecTileStart, the running total of objects
 * before each tile; with a filter m_vecShown lists the accepted objects. SetDocument and SetFilter
 * prepare the label matches and then call Rebuild, which fills both from the map. Small edits
 * reach OnTilesEdited, which patches them tile by tile and tells the views which rows changed.
 * RefAt and RowOf translate between rows and objects, and data reads the object from the map when
 * asked.
 */
#include "CObjectTableModel.h"

#include "catalogue/CImageStore.h"
#include "catalogue/CObjectKind.h"
#include "document/CQuarvexEditorDoc.h"
#include "model/CMapUtility.h"

#include <QBrush>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Edits that touch more tiles than this rebuild the row starts in one pass instead.
constexpr size_t kMaxTilesOneByOne = 64;

// Where each tile's rows start, and every object that bAccepts(tile, object), in map order: in
// one pass, with the kind of filter chosen once rather than for each of up to a million rows.
template <class Accepts>
void Scan(const CGameMap& map, std::vector<int>& tileStart, std::vector<CObjectRef>& shown, Accepts bAccepts)
{
    // The caller must have put the leading 0 in tileStart, since each entry is added to the one
    // before. Tiles with 2, 0 and 3 objects give 0, 2, 2, 5: one entry more than there are tiles,
    // the last being the total.
    tileStart.reserve(static_cast<size_t>(map.m_nTileCount) + 1);
    for (int t = 0; t < map.m_nTileCount; ++t) {
        const CTileList& list = map.m_vecTiles[static_cast<size_t>(t)];
        tileStart.push_back(tileStart.back() + static_cast<int>(list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            if (bAccepts(t, list[i]))
                shown.push_back({t, static_cast<int>(i)});
        }
    }
}

} // namespace

CObjectTableModel::CObjectTableModel(QObject* pParent) : QAbstractTableModel(pParent) {}

void CObjectTableModel::SetDocument(CQuarvexEditorDoc* pDocument)
{
    for (const QMetaObject::Connection& c : m_vecConnections)
        disconnect(c);
    m_vecConnections.clear();
    m_pDocument = pDocument;
    m_vecLabels.clear();
    if (pDocument) {
        // Asked once per picture rather than once per row: a filter looks at every row.
        const CImageStore& pictures = pDocument->Pictures();
        for (int i = 0; i < pictures.GetCount(); ++i)
            m_vecLabels.push_back(pictures.GetLabel(i));
    }
    // The order matters: the matches need the new labels, and Rebuild with a name filter reads the
    // matches.
    MatchLabels();
    if (pDocument) {
        m_vecConnections = {
            connect(pDocument, &CQuarvexEditorDoc::TilesEdited, this, &CObjectTableModel::OnTilesEdited),
            connect(pDocument, &CQuarvexEditorDoc::MapReplaced, this, &CObjectTableModel::Rebuild),
        };
    }
    Rebuild();
}

void CObjectTableModel::SetFilter(const QString& strFilter)
{
    const QString text = strFilter.trimmed();
    // One tile or a range: "12" means 12 to 12 and "3 - 7" means 3 to 7. Nine digits at most
    // always fit an int.
    static const QRegularExpression range(R"(^(\d{1,9})(?:\s*-\s*(\d{1,9}))?$)");
    // As the Type column writes a type; a letter alone is one too, since one letter as part of a
    // name would list nearly every picture.
    static const QRegularExpression type(R"(^(\p{L})(?:\.(-?\d{1,9})?)?$)");
    m_strText.clear();
    // Name is the fallback for text that neither pattern below takes.
    m_eFilter = text.isEmpty() ? EFilter::None : EFilter::Name;
    if (const QRegularExpressionMatch match = range.match(text); match.hasMatch()) {
        m_eFilter = EFilter::Tiles;
        m_nFirstTile = match.captured(1).toInt();
        m_nLastTile = match.captured(2).isEmpty() ? m_nFirstTile : match.captured(2).toInt();
    } else if (const QRegularExpressionMatch match = type.match(text); match.hasMatch()) {
        m_eFilter = EFilter::Type;
        const QChar letter = match.captured(1).front();
        // A letter outside Latin-1 cannot be an object's type; -1 lies outside the range of
        // unsigned char, so IsFilterType then accepts nothing.
        m_nLetter = letter.unicode() <= 0xFF ? static_cast<unsigned char>(CObjectKind::Letter(letter.toLatin1())) : -1;
        // Both "m" and "m." leave the second group uncaptured and take any subtype, while "m.4"
        // takes subtype 4 alone.
        m_bAnySubtype = !match.hasCaptured(2);
        m_nSubtype = match.captured(2).toInt();
    } else {
        m_strText = text;
    }
    MatchLabels();
    Rebuild();
}

// Judges each picture's label once, so that a name filter costs a row only a lookup by image
// index. Has to run again whenever the labels or the filter text change, and before the rows are
// rebuilt.
void CObjectTableModel::MatchLabels()
{
    m_vecLabelMatches.clear();
    for (const QString& label : m_vecLabels)
        m_vecLabelMatches.push_back(label.contains(m_strText, Qt::CaseInsensitive));
}

// In line: a filter asks these for every row.
inline bool CObjectTableModel::IsFilterType(const CGameObject& o) const
{
    return static_cast<unsigned char>(CObjectKind::Letter(o.m_cType)) == m_nLetter &&
           (m_bAnySubtype || o.m_nSubtype == m_nSubtype);
}

inline bool CObjectTableModel::HasFilterName(const CGameObject& o) const
{
    // A picture of the set is judged once by its label; a missing one by its own.
    if (o.m_nImageIndex >= 0 && static_cast<size_t>(o.m_nImageIndex) < m_vecLabelMatches.size())
        return m_vecLabelMatches[static_cast<size_t>(o.m_nImageIndex)];
    return MissingHasFilterName(o);
}

// The label searched includes its " (missing)" ending, so the filter "missing" lists these objects
// too.
bool CObjectTableModel::MissingHasFilterName(const CGameObject& o) const
{
    return Label(o).contains(m_strText, Qt::CaseInsensitive);
}

// The same tests that Rebuild hands to Scan, for the few objects of an edited tile. A change to
// one has to be made in the other, or an edit would leave different rows than a rebuild.
bool CObjectTableModel::Accepts(int nTile, const CGameObject& o) const
{
    switch (m_eFilter) {
    case EFilter::None: return true;
    case EFilter::Tiles: return nTile >= m_nFirstTile && nTile <= m_nLastTile;
    case EFilter::Type: return IsFilterType(o);
    case EFilter::Name: return HasFilterName(o);
    }
    return false;
}

void CObjectTableModel::Rebuild()
{
    beginResetModel();
    // The single 0 stays when there is no document, so rowCount can read the last entry and get no
    // rows.
    m_vecTileStart.assign(1, 0);
    m_vecShown.clear();
    if (m_pDocument) {
        const CGameMap& map = m_pDocument->Map();
        std::vector<int>& starts = m_vecTileStart;
        std::vector<CObjectRef>& shown = m_vecShown;
        switch (m_eFilter) {
        // Accepting nothing leaves m_vecShown empty: without a filter the tile starts alone
        // describe the rows, which spares a list as long as the map.
        case EFilter::None: Scan(map, starts, shown, [](int, const CGameObject&) { return false; }); break;
        case EFilter::Tiles:
            Scan(map, starts, shown,
                 [this](int t, const CGameObject&) { return t >= m_nFirstTile && t <= m_nLastTile; });
            break;
        case EFilter::Type:
            Scan(map, starts, shown, [this](int, const CGameObject& o) { return IsFilterType(o); });
            break;
        case EFilter::Name:
            Scan(map, starts, shown, [this](int, const CGameObject& o) { return HasFilterName(o); });
            break;
        }
    }
    endResetModel();
}

void CObjectTableModel::OnTilesEdited(const std::vector<int>& tiles, bool bAll)
{
    if (bAll || tiles.size() > kMaxTilesOneByOne || !m_pDocument) {
        Rebuild();
        return;
    }
    const CGameMap& map = m_pDocument->Map();
    for (int t : tiles) {
        if (t < 0 || t >= map.m_nTileCount || static_cast<size_t>(t) + 1 >= m_vecTileStart.size())
            continue;
        const int nNow = static_cast<int>(map.m_vecTiles[static_cast<size_t>(t)].size());
        // The rows of this tile before and after the edit; the rest only shift.
        int nFirst = 0;
        int nOld = 0;
        std::vector<CObjectRef> now;
        if (m_eFilter != EFilter::None) {
            // Compares tiles only, so the range covers all of this tile's listed objects whatever
            // their index. It relies on m_vecShown being in map order.
            const auto [begin, end] = std::equal_range(m_vecShown.begin(), m_vecShown.end(), CObjectRef{t, 0},
                                                       [](CObjectRef a, CObjectRef b) { return a.nTile < b.nTile; });
            nFirst = static_cast<int>(begin - m_vecShown.begin());
            nOld = static_cast<int>(end - begin);
            const CTileList& list = map.m_vecTiles[static_cast<size_t>(t)];
            // The whole tile is judged again, as adding or removing one object can shift the
            // indexes of those after it.
            for (int i = 0; i < nNow; ++i) {
                if (Accepts(t, list[static_cast<size_t>(i)]))
                    now.push_back({t, i});
            }
        } else {
            nFirst = m_vecTileStart[static_cast<size_t>(t)];
            nOld = m_vecTileStart[static_cast<size_t>(t) + 1] - nFirst;
        }
        const int nNew = m_eFilter != EFilter::None ? static_cast<int>(now.size()) : nNow;
        // Counts all objects of the tile, not just the accepted ones, because the tile starts are
        // kept up to date under a filter too. An added object the filter rejects gives a delta of
        // 1 with no new row.
        const int nDelta = nNow - (m_vecTileStart[static_cast<size_t>(t) + 1] - m_vecTileStart[static_cast<size_t>(t)]);
        // Put off into a lambda because Qt wants the rows to change between the begin and end
        // calls, and which pair is needed depends on the counts.
        const auto apply = [&] {
            if (m_eFilter != EFilter::None) {
                const auto at = m_vecShown.begin() + nFirst;
                m_vecShown.erase(at, at + nOld);
                m_vecShown.insert(m_vecShown.begin() + nFirst, now.begin(), now.end());
            }
            // Later tiles start further on or back by the same amount. This walks the rest of the
            // map for each tile whose count changed, which is why large edits rebuild instead.
            for (size_t k = static_cast<size_t>(t) + 1; nDelta != 0 && k < m_vecTileStart.size(); ++k)
                m_vecTileStart[k] += nDelta;
        };
        // The difference is announced at the end of the tile's rows, wherever it really arose.
        // With the first row at 10, going from 3 to 5 inserts rows 13 and 14, and going from 3 to
        // 1 removes 11 and 12.
        if (nNew > nOld) {
            beginInsertRows({}, nFirst + nOld, nFirst + nNew - 1);
            apply();
            endInsertRows();
        } else if (nNew < nOld) {
            beginRemoveRows({}, nFirst + nNew, nFirst + nOld - 1);
            apply();
            endRemoveRows();
        } else {
            apply();
        }
        // Since the change may have been in the middle of the tile, all its remaining rows are
        // declared changed, so views and selections keep valid rows and read the new contents.
        if (nNew > 0)
            emit dataChanged(index(nFirst, 0), index(nFirst + nNew - 1, kColumns - 1));
    }
}

int CObjectTableModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    if (parent.isValid())
        return 0;
    return m_eFilter != EFilter::None ? static_cast<int>(m_vecShown.size()) : m_vecTileStart.back();
}

int CObjectTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

CObjectRef CObjectTableModel::RefAt(int nRow) const
{
    if (nRow < 0 || nRow >= rowCount())
        return {};
    if (m_eFilter != EFilter::None)
        return m_vecShown[static_cast<size_t>(nRow)];
    // Finds the first start beyond the row; the tile before it holds the row. With starts 0, 2, 2,
    // 5, row 2 finds the 5 and gives tile 2, index 0, passing over the empty tile 1.
    const auto it = std::upper_bound(m_vecTileStart.begin(), m_vecTileStart.end(), nRow);
    const int nTile = static_cast<int>(it - m_vecTileStart.begin()) - 1;
    return {nTile, nRow - m_vecTileStart[static_cast<size_t>(nTile)]};
}

int CObjectTableModel::RowOf(CObjectRef ref) const
{
    if (m_eFilter != EFilter::None) {
        const auto it = std::lower_bound(m_vecShown.begin(), m_vecShown.end(), ref);
        // The search gives the place where the object would stand, so it must be compared before
        // it counts as found; an object the filter hides gives -1.
        return it != m_vecShown.end() && *it == ref ? static_cast<int>(it - m_vecShown.begin()) : -1;
    }
    if (ref.nTile < 0 || static_cast<size_t>(ref.nTile) + 1 >= m_vecTileStart.size())
        return -1;
    // The inverse of RefAt: with starts 0, 2, 2, 5, index 1 of tile 2 is row 3. The index is added
    // as it is, so it must be one the tile has.
    return m_vecTileStart[static_cast<size_t>(ref.nTile)] + ref.nIndex;
}

QString CObjectTableModel::Label(const CGameObject& o) const
{
    if (o.m_nImageIndex >= 0 && static_cast<size_t>(o.m_nImageIndex) < m_vecLabels.size())
        return m_vecLabels[static_cast<size_t>(o.m_nImageIndex)];
    const std::string& path = o.m_strImagePath.str();
    // Without a slash npos + 1 wraps to 0 and the whole path is the file name. "art/tree.v2.png"
    // becomes "tree (missing)", cut at the first dot.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return QString::fromLocal8Bit(file.substr(0, file.find('.'))) + " (missing)";
}

QVariant CObjectTableModel::data(const QModelIndex& index, int nRole) const
{
    // An invalid index has row -1, for which RefAt gives an invalid reference, so it ends here
    // too.
    const CObjectRef ref = RefAt(index.row());
    if (!m_pDocument || !ref.IsValid())
        return {};
    const CGameObject* p = m_pDocument->Map().Object(ref);
    if (!p)
        return {};
    const CGameObject& o = *p;
    const bool bMissing = o.m_nImageIndex < 0;
    if (nRole == Qt::ForegroundRole && bMissing)
        return QBrush(Qt::red);
    if (nRole == Qt::ToolTipRole && bMissing)
        return QString::fromLocal8Bit(o.m_strImagePath.str()) + " is not in the picture set";
    if (nRole != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case kTile: return o.m_nTile;
    case kX: return o.m_nX;
    case kY: return CMapUtility().GetTileY(o);
    case kPicture: return Label(o);
    // The form SetFilter understands, so a type read here can be typed as a filter.
    case kType: return QString("%1.%2").arg(QChar::fromLatin1(o.m_cType)).arg(o.m_nSubtype);
    case kFlag: return o.m_nFlag;
    default: return {};
    }
}

QVariant CObjectTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    // Row headers and other roles keep Qt's defaults, such as row numbers counted from 1.
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(nSection, orientation, nRole);
    static const char* const names[kColumns] = {"Tile", "X", "Y", "Picture", "Type", "Flag"};
    return nSection >= 0 && nSection < kColumns ? QString(names[nSection]) : QVariant();
}
