#include "CTestLevel.h"

#include "docks/CConsoleDock.h"
#include "document/CTestCommandList.h"
#include "view/CQuarvexEditorView.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// A name for the test copy of a map that has no file yet: its title, without what a file name
// cannot hold.
QString CopyBase(const CQuarvexEditorDoc& document)
{
    if (!document.GetPathName().isEmpty())
        return QFileInfo(document.GetPathName()).completeBaseName();
    QString base = document.Title();
    base.replace('/', '_').replace(QChar(0), '_');
    return base.isEmpty() || base.startsWith('.') ? "map" + base : base;
}

} // namespace

CTestLevel::CTestLevel(const QDir& dirGame, CConsoleDock* pConsole, QObject* pParent)
    : QObject(pParent), m_dirGame(dirGame), m_pConsole(pConsole)
{
    m_pConsole->Watch(&m_run);
    connect(&m_run, &CTestRun::Started, m_pConsole, [this] {
        m_pConsole->show();
        m_pConsole->raise();
    });
    connect(&m_run, &CTestRun::Ended, this, [this](CTestRun::EEnd eEnd, int nStatus, qint64, const QString& strWhy) {
        OnEnded(eEnd, nStatus, strWhy);
    });
}

std::pair<int, int> CTestLevel::TilesInSight(const CQuarvexEditorView& view)
{
    // Tile 0 is drawn at the top of the map, as it is the first tile block of the file.
    const int nLast = std::max(0, view.GameMap() ? view.GameMap()->m_nTileCount - 1 : 0);
    auto tileAt = [&view, nLast](int yClient) {
        const QPoint p = view.ClientToMap({0, yClient});
        return std::clamp(CQuarvexEditorView::TileIndexAt(p.x(), p.y()), 0, nLast);
    };
    return {tileAt(0), tileAt(view.viewport()->height() / 2)};
}

void CTestLevel::Refuse(const QString& strWhy)
{
    m_pConsole->Note("Test Level did not run. " + strWhy, true);
    m_pConsole->show();
    // In front of the tabs it shares: the reason is read there.
    m_pConsole->raise();
    emit StatusMessage(strWhy);
}

void CTestLevel::Run(CQuarvexEditorView& view)
{
    if (m_run.IsRunning()) {
        emit StatusMessage("A test is running: stop it (Shift+F5) before testing again.");
        return;
    }
    CTestCommandList list;
    list.Load(QSettings());
    const CTestCommand* pCommand = list.Default();
    if (!pCommand) {
        Refuse("There is no test command to run.");
        return;
    }
    const QString gameDir = m_dirGame.absolutePath();
    // A command that cannot run asks for no save.
    if (const QString why = pCommand->Check(gameDir); !why.isEmpty()) {
        Refuse(why);
        return;
    }
    CQuarvexEditorDoc& document = view.Document();
    if (list.SavesFirst() && !view.OnSaveGameMap()) {
        emit StatusMessage("Test Level did not run: the map was not saved.");
        return;
    }
    CTestCommand::SValues values;
    values.strFile = document.GetPathName();
    values.strGameDir = gameDir;
    std::tie(values.nTileTop, values.nTileCentre) = TilesInSight(view);
    std::unique_ptr<QTemporaryFile> pCopy;
    if (list.SavesFirst()) {
        values.strMap = values.strFile;
    } else {
        // Beside its file, where the game finds its levels.
        const QString folder = values.strFile.isEmpty() ? gameDir : QFileInfo(values.strFile).absolutePath();
        QString why;
        if (!(pCopy = CTestRun::WriteCopy(document.Map(), folder, CopyBase(document), why))) {
            Refuse(why);
            return;
        }
        values.strMap = pCopy->fileName();
    }
    CTestCommand::SInvocation invocation;
    if (QString why; !pCommand->Expand(values, invocation, why)) {
        Refuse(why);
        return;
    }
    emit StatusMessage(QString("Testing the map with %1.").arg(pCommand->Name()));
    m_run.Start(invocation, gameDir, std::move(pCopy));
}

void CTestLevel::OnEnded(CTestRun::EEnd eEnd, int nStatus, const QString& strWhy)
{
    emit StatusMessage("The test command " + CConsoleDock::EndText(eEnd, nStatus, strWhy) + ".");
}
