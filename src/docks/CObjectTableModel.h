#pragma once

// Qt's headers first: moc cannot parse <compare> on its own.
#include <QAbstractTableModel>
#include <QPointer>

#include "model/CObjectRef.h"

#include <string>
#include <vector>

class CGameMap;
class CGameObject;
class CQuarvexEditorDoc;

// Every object of a document's map as a table, in map order (top of the map first, each tile's
// objects in their drawing order): tile, x, y within the tile, picture label, type and subtype,
// flag. It answers from the document on demand, keeping only where each tile's rows start; an
// edit updates the rows of the tiles it touched. A filter narrows it to a type as the Type column
// writes it ("b.31"; "e." for every subtype of a letter; one letter alone, "d", is a type letter
// and never part of a name), to tiles ("12-40", "7"), or else to pictures whose label holds it.
class CObjectTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum EColumn { kTile, kX, kY, kPicture, kType, kFlag, kColumns };

    explicit CObjectTableModel(QObject* pParent = nullptr);

    // The document shown (null for none); its pictures' labels name the objects.
    void SetDocument(CQuarvexEditorDoc* pDocument);
    void SetFilter(const QString& strFilter);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole) const override;

    CObjectRef RefAt(int nRow) const;
    // The row of an object, or -1 when the filter hides it.
    int RowOf(CObjectRef ref) const;

private:
    enum class EFilter { None, Tiles, Type, Name };

    void Rebuild();
    void OnTilesEdited(const std::vector<int>& tiles, bool bAll);
    void MatchLabels();
    bool Accepts(int nTile, const CGameObject& o) const;
    bool IsFilterType(const CGameObject& o) const;
    bool HasFilterName(const CGameObject& o) const;
    bool MissingHasFilterName(const CGameObject& o) const;
    QString Label(const CGameObject& o) const;

    QPointer<CQuarvexEditorDoc> m_pDocument;
    std::vector<QString> m_vecLabels;
    // Whether each picture's label holds the filter's text.
    std::vector<char> m_vecLabelMatches;
    std::vector<QMetaObject::Connection> m_vecConnections;
    // Unfiltered: where each tile's rows start, one more entry than tiles.
    std::vector<int> m_vecTileStart{0};
    // Filtered: the objects shown.
    EFilter m_eFilter = EFilter::None;
    std::vector<CObjectRef> m_vecShown;
    QString m_strText;
    int m_nFirstTile = -1;
    int m_nLastTile = -1;
    // A type: the letter as CObjectKind::Letter reads it (-1 for a letter no object can have), and
    // the subtype unless any will do.
    int m_nLetter = -1;
    bool m_bAnySubtype = true;
    int m_nSubtype = 0;
};
