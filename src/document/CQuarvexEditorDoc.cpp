#include "CQuarvexEditorDoc.h"

#include "CAddObjectsCommand.h"
#include "CAutosaver.h"
#include "CDeleteObjectsCommand.h"
#include "CMoveObjectsCommand.h"
#include "CSetBackgroundCommand.h"
#include "catalogue/CImageStore.h"
#include "catalogue/CImageTables.h"
#include "mapfile/CMapReadReport.h"
#include "model/CMapUtility.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <utility>

CQuarvexEditorDoc::CQuarvexEditorDoc() : m_pMap(std::make_unique<CGameMap>())
{
    connect(&m_undoStack, &QUndoStack::indexChanged, this, &CQuarvexEditorDoc::MapChanged);
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, [this](bool bClean) {
        if (bClean) // saved: a file that went missing before is nothing to remember
            m_nGoneAtStep = -1;
        emit ModifiedChanged(!bClean);
    });
    connect(&m_file, &CFileFollower::Changed, this, &CQuarvexEditorDoc::FileChangedElsewhere);
    connect(&m_kinds, &CKindStates::Changed, this, &CQuarvexEditorDoc::FilterSelectionByKind);
    m_issueSlices.setInterval(0);
    connect(&m_issueSlices, &QTimer::timeout, this, &CQuarvexEditorDoc::CheckIssueSlice);
    CheckAllIssues();
}

CQuarvexEditorDoc::~CQuarvexEditorDoc()
{
    // The commands and the autosaver refer to this document's map: they go first, and a document
    // on its way out announces nothing (whoever listens may be going too).
    m_pAutosaver.reset();
    m_undoStack.blockSignals(true);
    m_undoStack.clear();
}

void CQuarvexEditorDoc::FilterSelectionByKind()
{
    // No filter while every kind may be picked: selecting the whole map then costs no look at
    // each object.
    if (m_kinds.AllPickable()) {
        m_selection.SetFilter({});
        return;
    }
    m_selection.SetFilter([this](CObjectRef ref) {
        const CGameObject* pObject = m_pMap->Object(ref);
        return pObject && m_kinds.IsPickable(*pObject);
    });
}

const CImageStore& CQuarvexEditorDoc::Pictures() const
{
    static const CImageStore none;
    return m_pPictures ? *m_pPictures : none;
}

void CQuarvexEditorDoc::CheckAllIssues()
{
    // A map of a million objects takes tens of milliseconds to check.
    m_vecIssueTiles.clear();
    m_vecIssueTileWaits.clear();
    m_issues.Begin(*m_pMap);
    m_issueSlices.start();
    emit IssuesChanged();
}

bool CQuarvexEditorDoc::CheckIssueTiles(const std::vector<int>& tiles)
{
    // Counted only as far as a slice: a whole map's step need not be counted through.
    qsizetype nObjects = 0;
    for (auto it = tiles.begin(); it != tiles.end() && nObjects <= kIssueSliceObjects; ++it)
        nObjects += m_pMap->m_vecTiles[static_cast<size_t>(*it)].size();
    if (nObjects <= kIssueSliceObjects)
        return m_issues.CheckTiles(*m_pMap, tiles);
    m_vecIssueTileWaits.resize(static_cast<size_t>(m_pMap->m_nTileCount));
    for (int t : tiles) {
        if (!std::exchange(m_vecIssueTileWaits[static_cast<size_t>(t)], 1))
            m_vecIssueTiles.push_back(t);
    }
    m_issueSlices.start();
    emit IssuesChanged(); // now being checked
    return false;
}

bool CQuarvexEditorDoc::CheckWaitingTiles(int nObjects)
{
    bool bChanged = false;
    std::vector<int> batch;
    while (!m_vecIssueTiles.empty() && nObjects > 0) {
        const int t = m_vecIssueTiles.back();
        m_vecIssueTiles.pop_back();
        if (static_cast<size_t>(t) < m_vecIssueTileWaits.size())
            m_vecIssueTileWaits[static_cast<size_t>(t)] = 0;
        if (t >= m_pMap->m_nTileCount)
            continue;
        nObjects -= static_cast<int>(m_pMap->m_vecTiles[static_cast<size_t>(t)].size()) + 1;
        batch.push_back(t);
    }
    if (!batch.empty())
        bChanged = m_issues.CheckTiles(*m_pMap, batch);
    return bChanged;
}

void CQuarvexEditorDoc::CheckIssueSlice()
{
    CheckWaitingTiles(kIssueSliceObjects);
    if (m_issues.CheckSome(*m_pMap, kIssueSliceObjects) && m_vecIssueTiles.empty()) {
        m_issueSlices.stop();
        emit IssuesChanged();
    }
}

void CQuarvexEditorDoc::FinishCheckingIssues()
{
    CheckWaitingTiles(INT_MAX);
    if (!m_issues.IsComplete())
        m_issues.CheckSome(*m_pMap, INT_MAX);
    m_issueSlices.stop();
    emit IssuesChanged();
}

void CQuarvexEditorDoc::SetSight(const QRect& rcSight)
{
    if (rcSight == m_rcSight)
        return;
    m_rcSight = rcSight;
    emit SightChanged();
}

void CQuarvexEditorDoc::SetModified(bool bModified)
{
    if (bModified)
        m_undoStack.resetClean();
    else
        m_undoStack.setClean();
}

void CQuarvexEditorDoc::SetPathName(const QString& strFile, const CDiskFileState& synced, bool bChangeKnown)
{
    m_file.Follow(strFile, synced, bChangeKnown);
    emit TitleChanged();
}

void CQuarvexEditorDoc::ForgetPathName()
{
    m_file.Stop();
    emit TitleChanged();
}

void CQuarvexEditorDoc::ReleaseFile()
{
    const QString file = GetPathName();
    m_pMap->m_strName = QFileInfo(file).completeBaseName().toLocal8Bit().toStdString();
    m_file.Stop();
    SetModified(true);
    emit TitleChanged();
    emit FileReleased(QFileInfo(file).fileName());
}

QString CQuarvexEditorDoc::Title() const
{
    if (!GetPathName().isEmpty())
        return QFileInfo(GetPathName()).fileName();
    return m_pMap->m_strName.empty() ? QString("Untitled") : QString::fromLocal8Bit(m_pMap->m_strName);
}

void CQuarvexEditorDoc::SetMapName(const std::string& strName)
{
    m_pMap->m_strName = strName;
    emit TitleChanged();
}

void CQuarvexEditorDoc::ReplaceMap(std::unique_ptr<CGameMap> pMap)
{
    m_undoStack.clear();
    m_selection.Clear(); // its places were the old map's
    m_pMap = std::move(pMap);
    CheckAllIssues();
    emit MapReplaced();
    emit MapChanged();
    emit TitleChanged();
}

CFileResult CQuarvexEditorDoc::Load(const QString& strFile, const CImageStore& store, CMapReadReport& report,
                                    bool bFollow)
{
    // Taken before the read: a change made while it runs is then seen as one. The bytes are
    // fingerprinted as they are read.
    const CDiskFileState before = CDiskFileState::Stat(strFile);
    report.m_bDigest = bFollow;
    auto pMap = std::make_unique<CGameMap>();
    if (!CMapUtility().ReadMap(*pMap, strFile.toLocal8Bit().toStdString(), std::string(CImageTables::kImageRoot), store,
                               report)) {
        const CMapDiagnostic* pError = report.Error();
        if (pError && pError->m_strText == CMapReadReport::kCancelled)
            return CFileResult::Cancelled();
        return CFileResult::Failed(
            QString("Could not open the game map %1:\n%2").arg(strFile, QString::fromLocal8Bit(report.ErrorString())));
    }
    ReplaceMap(std::move(pMap));
    if (bFollow)
        SetPathName(strFile, CDiskFileState::WithDigest(before, report.m_digest));
    return CFileResult::Done();
}

CFileResult CQuarvexEditorDoc::SaveTo(const QString& strFile, const std::function<void(int nPermille)>& progress)
{
    std::string error;
    QByteArray digest;
    if (!CMapUtility().WriteMap(*m_pMap, strFile.toLocal8Bit().toStdString(), &error, progress, &digest))
        return CFileResult::Failed(
            QString("Could not save the game map to %1:\n%2").arg(strFile, QString::fromLocal8Bit(error)));
    // The times after the write, the bytes as written: a write by someone else in between is
    // then told by its bytes.
    SetPathName(strFile, CDiskFileState::WithDigest(CDiskFileState::Stat(strFile), digest));
    SetModified(false);
    return CFileResult::Done();
}

CFileResult CQuarvexEditorDoc::Reload(CMapReadReport& report)
{
    m_nGoneAtStep = -1;
    const CFileResult result = Load(GetPathName(), Pictures(), report);
    SetModified(!result.IsDone());
    return result;
}

void CQuarvexEditorDoc::FileWentMissing()
{
    if (!IsModified())
        m_nGoneAtStep = m_undoStack.index();
    SetModified(true);
}

bool CQuarvexEditorDoc::ForgetMissingFile()
{
    const bool bUnedited = m_nGoneAtStep >= 0 && m_nGoneAtStep == m_undoStack.index();
    m_nGoneAtStep = -1;
    return bUnedited;
}

void CQuarvexEditorDoc::StartAutosave(CRecoveryStore& store, int nWindow)
{
    m_pAutosaver = std::make_unique<CAutosaver>(
        *this, store, nWindow, [this] { return GetPathName(); }, [this] { return Title(); });
}

void CQuarvexEditorDoc::PlaceObject(const CGameObject& o)
{
    if (o.m_nTile < 0 || o.m_nTile >= m_pMap->m_nTileCount)
        return;
    m_undoStack.push(new CAddObjectsCommand(*this, {o}, tr("Place")));
}

std::vector<CObjectRef> CQuarvexEditorDoc::PasteObjects(std::vector<CGameObject> objects, const QString& strStep)
{
    const int nTiles = m_pMap->m_nTileCount;
    std::erase_if(objects, [nTiles](const CGameObject& o) { return o.m_nTile < 0 || o.m_nTile >= nTiles; });
    if (objects.empty())
        return {};
    auto* pCommand = new CAddObjectsCommand(*this, std::move(objects), strStep);
    m_undoStack.push(pCommand);
    return pCommand->Refs();
}

void CQuarvexEditorDoc::MoveObjects(const std::vector<CObjectRef>& refs, const QPoint& d, quint64 nGesture)
{
    std::vector<CObjectRef> existing = refs;
    std::erase_if(existing, [this](CObjectRef ref) { return !m_pMap->Object(ref); });
    auto pCommand = std::make_unique<CMoveObjectsCommand>(*this, std::move(existing), d, nGesture);
    // A move that moves nothing (a click, an object held at its tile's edge) is never pushed: the
    // stack would drop it, but only after dropping every step Redo could still take.
    if (!pCommand->isObsolete())
        m_undoStack.push(pCommand.release());
}

void CQuarvexEditorDoc::DeleteObjects(std::vector<CObjectRef> refs, const QString& strStep)
{
    auto pCommand = std::make_unique<CDeleteObjectsCommand>(*this, std::move(refs), strStep);
    if (!pCommand->Refs().empty())
        m_undoStack.push(pCommand.release());
}

void CQuarvexEditorDoc::SetObject(CObjectRef ref, const CGameObject& o)
{
    SetObjects({ref}, {o});
}

void CQuarvexEditorDoc::SetObjects(std::vector<CObjectRef> refs, std::vector<CGameObject> objects,
                                   const QString& strStep)
{
    refs.resize(std::min(refs.size(), objects.size()));
    // An OK that changed nothing is no step.
    ChangeObjects(
        refs, [&objects](size_t i, const CGameObject&) { return objects[i]; }, strStep);
}

void CQuarvexEditorDoc::SetBackground(const std::string& strName, const std::string& strPath, const QImage& bmp)
{
    m_undoStack.push(new CSetBackgroundCommand(*this, strName, strPath, bmp));
}

void CQuarvexEditorDoc::TilesChanged(const std::vector<CObjectRef>& refs)
{
    TilesChanged(TilesOf(refs));
}

void CQuarvexEditorDoc::TilesChanged(const std::vector<int>& tiles)
{
    // A move that changes no issue (most steps of a drag) tells the issues' readers nothing.
    if (CheckIssueTiles(tiles) && IssuesComplete())
        emit IssuesChanged();
    emit TilesEdited(tiles, false);
}

void CQuarvexEditorDoc::AllTilesChanged()
{
    CheckAllIssues();
    emit TilesEdited({}, true);
}

void CQuarvexEditorDoc::Touched(std::vector<CObjectRef> refs, bool bExisting)
{
    if (!bExisting)
        std::erase_if(refs, [this](CObjectRef ref) { return !m_pMap->Object(ref); });
    // What an undo or a redo touched becomes the selection.
    m_selection.Set(std::move(refs));
    emit StepApplied(m_selection.Refs());
}

QString CQuarvexEditorDoc::WhyNotSelectable(CObjectRef ref) const
{
    const CGameObject* pObject = m_pMap->Object(ref);
    const QString why = pObject ? m_kinds.WhyNotPickable(pObject->m_cType) : QString();
    return why.isEmpty() ? why : "Not selected: " + why;
}
