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

// The type letter a filter of one character stands for, as the kinds read letters; 0 for none.
char FilterLetter(const QString& strText)
{
    return strText.size() == 1 ? CObjectKind::Letter(strText.front().toLatin1()) : '\0';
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
    m_vecLabelMatches.clear();
    for (const QString& label : m_vecLabels)
        m_vecLabelMatches.push_back(label.contains(m_strText, Qt::CaseInsensitive));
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
    static const QRegularExpression range(R"(^(\d{1,9})(?:\s*-\s*(\d{1,9}))?$)");
    const QRegularExpressionMatch match = range.match(text);
    m_strText.clear();
    m_nFirstTile = m_nLastTile = -1;
    if (match.hasMatch()) {
        m_nFirstTile = match.captured(1).toInt();
        m_nLastTile = match.captured(2).isEmpty() ? m_nFirstTile : match.captured(2).toInt();
    } else {
        m_strText = text;
    }
    m_bFiltered = !text.isEmpty();
    m_vecLabelMatches.clear();
    for (const QString& label : m_vecLabels)
        m_vecLabelMatches.push_back(label.contains(m_strText, Qt::CaseInsensitive));
    Rebuild();
}

bool CObjectTableModel::Accepts(int nTile, int nIndex) const
{
    if (m_nFirstTile >= 0)
        return nTile >= m_nFirstTile && nTile <= m_nLastTile;
    const CGameObject& o = m_pDocument->Map().m_vecTiles[static_cast<size_t>(nTile)][static_cast<size_t>(nIndex)];
    if (const char c = FilterLetter(m_strText); c && CObjectKind::Letter(o.m_cType) == c)
        return true;
    // A picture of the set is judged once by its label; a missing one by its own.
    if (o.m_nImageIndex >= 0 && static_cast<size_t>(o.m_nImageIndex) < m_vecLabelMatches.size())
        return m_vecLabelMatches[static_cast<size_t>(o.m_nImageIndex)];
    return Label(nTile, nIndex).contains(m_strText, Qt::CaseInsensitive);
}

void CObjectTableModel::Rebuild()
{
    beginResetModel();
    m_vecTileStart.assign(1, 0);
    m_vecShown.clear();
    if (m_pDocument) {
        const CGameMap& map = m_pDocument->Map();
        m_vecTileStart.reserve(static_cast<size_t>(map.m_nTileCount) + 1);
        // One pass: each picture's label was judged once already.
        const char cLetter = FilterLetter(m_strText);
        for (int t = 0; t < map.m_nTileCount; ++t) {
            const CTileList& list = map.m_vecTiles[static_cast<size_t>(t)];
            const int n = static_cast<int>(list.size());
            m_vecTileStart.push_back(m_vecTileStart.back() + n);
            if (!m_bFiltered)
                continue;
            if (m_nFirstTile >= 0) {
                for (int i = 0; t >= m_nFirstTile && t <= m_nLastTile && i < n; ++i)
                    m_vecShown.push_back({t, i});
                continue;
            }
            for (int i = 0; i < n; ++i) {
                const CGameObject& o = list[static_cast<size_t>(i)];
                const size_t nPicture = static_cast<size_t>(o.m_nImageIndex);
                const bool bKnown = o.m_nImageIndex >= 0 && nPicture < m_vecLabelMatches.size();
                if ((bKnown && m_vecLabelMatches[nPicture]) || (cLetter && CObjectKind::Letter(o.m_cType) == cLetter) ||
                    (!bKnown && Accepts(t, i)))
                    m_vecShown.push_back({t, i});
            }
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
        if (m_bFiltered) {
            const auto [begin, end] = std::equal_range(m_vecShown.begin(), m_vecShown.end(), CObjectRef{t, 0},
                                                       [](CObjectRef a, CObjectRef b) { return a.nTile < b.nTile; });
            nFirst = static_cast<int>(begin - m_vecShown.begin());
            nOld = static_cast<int>(end - begin);
            for (int i = 0; i < nNow; ++i) {
                if (Accepts(t, i))
                    now.push_back({t, i});
            }
        } else {
            nFirst = m_vecTileStart[static_cast<size_t>(t)];
            nOld = m_vecTileStart[static_cast<size_t>(t) + 1] - nFirst;
        }
        const int nNew = m_bFiltered ? static_cast<int>(now.size()) : nNow;
        const int nDelta = nNow - (m_vecTileStart[static_cast<size_t>(t) + 1] - m_vecTileStart[static_cast<size_t>(t)]);
        const auto apply = [&] {
            if (m_bFiltered) {
                const auto at = m_vecShown.begin() + nFirst;
                m_vecShown.erase(at, at + nOld);
                m_vecShown.insert(m_vecShown.begin() + nFirst, now.begin(), now.end());
            }
            for (size_t k = static_cast<size_t>(t) + 1; nDelta != 0 && k < m_vecTileStart.size(); ++k)
                m_vecTileStart[k] += nDelta;
        };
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
        if (nNew > 0)
            emit dataChanged(index(nFirst, 0), index(nFirst + nNew - 1, kColumns - 1));
    }
}

int CObjectTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_bFiltered ? static_cast<int>(m_vecShown.size()) : m_vecTileStart.back();
}

int CObjectTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

CObjectRef CObjectTableModel::RefAt(int nRow) const
{
    if (nRow < 0 || nRow >= rowCount())
        return {};
    if (m_bFiltered)
        return m_vecShown[static_cast<size_t>(nRow)];
    const auto it = std::upper_bound(m_vecTileStart.begin(), m_vecTileStart.end(), nRow);
    const int nTile = static_cast<int>(it - m_vecTileStart.begin()) - 1;
    return {nTile, nRow - m_vecTileStart[static_cast<size_t>(nTile)]};
}

int CObjectTableModel::RowOf(CObjectRef ref) const
{
    if (m_bFiltered) {
        const auto it = std::lower_bound(m_vecShown.begin(), m_vecShown.end(), ref);
        return it != m_vecShown.end() && *it == ref ? static_cast<int>(it - m_vecShown.begin()) : -1;
    }
    if (ref.nTile < 0 || static_cast<size_t>(ref.nTile) + 1 >= m_vecTileStart.size())
        return -1;
    return m_vecTileStart[static_cast<size_t>(ref.nTile)] + ref.nIndex;
}

QString CObjectTableModel::Label(int nTile, int nIndex) const
{
    const CGameObject& o = m_pDocument->Map().m_vecTiles[static_cast<size_t>(nTile)][static_cast<size_t>(nIndex)];
    if (o.m_nImageIndex >= 0 && static_cast<size_t>(o.m_nImageIndex) < m_vecLabels.size())
        return m_vecLabels[static_cast<size_t>(o.m_nImageIndex)];
    const std::string& path = o.m_strImagePath.str();
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return QString::fromLocal8Bit(file.substr(0, file.find('.'))) + " (missing)";
}

QVariant CObjectTableModel::data(const QModelIndex& index, int nRole) const
{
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
    case kPicture: return Label(ref.nTile, ref.nIndex);
    case kType: return QString("%1.%2").arg(QChar::fromLatin1(o.m_cType)).arg(o.m_nSubtype);
    case kFlag: return o.m_nFlag;
    default: return {};
    }
}

QVariant CObjectTableModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(nSection, orientation, nRole);
    static const char* const names[kColumns] = {"Tile", "X", "Y", "Picture", "Type", "Flag"};
    return nSection >= 0 && nSection < kColumns ? QString(names[nSection]) : QVariant();
}
