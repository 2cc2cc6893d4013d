#include "CGuidePictures.h"

#include "CDemoLevel.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CMessageBox.h"
#include "dialogs/CNewMapDialog.h"
#include "dialogs/CPreferencesDlg.h"
#include "dialogs/CSetBackgroundTileDialog.h"
#include "dialogs/CTilePaletteDialog.h"
#include "docks/CIssuesDock.h"
#include "docks/CKindsDock.h"
#include "docks/CObjectsDock.h"
#include "docks/COverviewDock.h"
#include "document/CRecoveryStore.h"
#include "resources/CommandIds.h"
#include "view/CQuarvexEditorView.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace CommandIds;

namespace {

const QSize kMainWindow(1280, 800);
const QSize kProperties(340, 470);
// How long a modal dialog may take to open before its picture counts as failed.
constexpr int kOpenTimeoutMs = 10000;

// Lets queued work run: layouts, the Issues dock's slices, the overview's drawing.
void Settle(int nMilliseconds = 50)
{
    QEventLoop loop;
    QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

CGuidePictures::CGuidePictures(const QDir& dirGame, const QDir& dirOut, const QDir& dirScratch)
    : m_dirGame(dirGame), m_dirOut(dirOut), m_dirScratch(dirScratch)
{}

CGuidePictures::~CGuidePictures()
{
    m_pFrame.reset();
    CMessageBox::SetHook({});
}

QStringList CGuidePictures::Names()
{
    return {"recovery.png",       "main-window.png", "palette.png",     "overview-dock.png",
            "objects-dock.png",   "issues-dock.png", "properties.png",  "properties-several.png",
            "set-background.png", "new-map.png",     "kinds-panel.png", "preferences.png"};
}

bool CGuidePictures::Run()
{
    m_pFrame = std::make_unique<CMainFrame>(m_dirGame);
    m_pFrame->resize(kMainWindow);
    Recovery();
    // From here on, a message box would wait for a person: it fails the picture being made.
    CMessageBox::SetHook([this](const CMessageBox::SMessage& m) {
        Fail(m_strCurrent, "the editor said: " + m.strText);
        return QMessageBox::Cancel;
    });
    m_pFrame->show();
    if (OpenDemoLevel()) {
        MainWindow();
        Docks();
        Properties();
        SetBackground();
    } else {
        for (const QString& name : Names()) {
            if (name != "recovery.png" && name != "new-map.png" && name != "preferences.png")
                Fail(name, "the demo level could not be opened");
        }
    }
    NewMap();
    Preferences();
    return m_listFailed.isEmpty();
}

void CGuidePictures::Fail(const QString& strName, const QString& strWhy)
{
    std::fprintf(stderr, "quarvex-screenshots: %s: %s\n", qPrintable(strName), qPrintable(strWhy));
    m_listFailed << strName;
}

void CGuidePictures::Save(const QString& strName, QWidget* pWidget, const QSize& size)
{
    m_strCurrent = strName;
    // Never smaller than the widget needs, where its fonts are larger than here.
    const QSize fixed = size.isValid() ? size.expandedTo(pWidget->minimumSizeHint()) : QSize();
    if (fixed.isValid())
        pWidget->resize(fixed);
    Settle();
    const QPixmap pixmap = pWidget->grab();
    const QString path = m_dirOut.filePath(strName);
    if (pixmap.isNull())
        Fail(strName, "nothing was drawn");
    else if (fixed.isValid() && pixmap.size() != fixed)
        Fail(strName, QString("drawn %1 x %2 instead of %3 x %4")
                          .arg(pixmap.width())
                          .arg(pixmap.height())
                          .arg(fixed.width())
                          .arg(fixed.height()));
    else if (!pixmap.save(path, "PNG"))
        Fail(strName, "cannot write " + path);
}

void CGuidePictures::GrabModal(const QString& strName, const std::function<void()>& open, const QSize& size,
                               const std::function<void(QDialog*)>& prepare,
                               const std::function<void(QDialog*)>& finish)
{
    m_strCurrent = strName;
    bool bGrabbed = false;
    QTimer poll;
    poll.setInterval(10);
    int nTicksLeft = kOpenTimeoutMs / poll.interval();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pDialog) {
            if (--nTicksLeft <= 0)
                poll.stop();
            return;
        }
        poll.stop();
        if (prepare)
            prepare(pDialog);
        Save(strName, pDialog, size);
        bGrabbed = true;
        if (finish)
            finish(pDialog);
        else
            pDialog->reject();
    });
    poll.start();
    open();
    poll.stop();
    if (!bGrabbed)
        Fail(strName, "its dialog did not open");
}

void CGuidePictures::Recovery()
{
    // What an editor killed while "Level 4" had unsaved changes leaves behind: the copy and the
    // index that names it (its lock went with the process). A fixed time, for the same picture
    // on every run.
    m_strCurrent = "recovery.png";
    const QDir folder(CRecoveryStore::DefaultFolder());
    const QString session = "5f0c2a1e-93b7-4c8d-a6e2-7d14b9f03c58";
    QFile copy(folder.filePath(session + "-1.txt"));
    if (!folder.mkpath(".") || !copy.open(QIODevice::WriteOnly) || copy.write(CDemoLevel::RecoveredText()) < 0) {
        Fail(m_strCurrent, "cannot write a recovery copy in " + folder.path());
        return;
    }
    copy.close();
    {
        QSettings index(folder.filePath(session + ".index"), QSettings::IniFormat);
        index.beginGroup("1");
        index.setValue("copy", QFileInfo(copy).fileName());
        index.setValue("file", QString());
        index.setValue("title", "Level 4");
        index.setValue("time", QDateTime(QDate(2026, 3, 14), QTime(16, 42, 5)));
    }
    // The question comes before the main window shows; Discard leaves the editor as it starts.
    GrabModal(
        m_strCurrent, [this] { m_pFrame->OfferRecovery(); }, QSize(), {},
        [](QDialog* pDialog) {
            if (auto* pBox = qobject_cast<QMessageBox*>(pDialog))
                pBox->button(QMessageBox::Discard)->click();
            else
                pDialog->reject();
        });
}

bool CGuidePictures::OpenDemoLevel()
{
    m_strCurrent = CDemoLevel::kFileName;
    QString path;
    if (!CDemoLevel::Write(m_dirScratch.path(), &path)) {
        Fail(m_strCurrent, "cannot write " + path);
        return false;
    }
    m_pChild = m_pFrame->OpenMapFile(path);
    if (!m_pChild)
        return false;
    Settle();
    m_pChild->Document()->FinishCheckingIssues();
    return true;
}

std::vector<const CGameObject*> CGuidePictures::Objects(int nTile, char c) const
{
    std::vector<const CGameObject*> objects;
    for (const CGameObject& o : m_pChild->View()->GameMap()->m_vecTiles.at(static_cast<size_t>(nTile))) {
        if (o.m_cType == c)
            objects.push_back(&o);
    }
    return objects;
}

void CGuidePictures::Select(const std::vector<const CGameObject*>& objects)
{
    m_pChild->View()->SelectObjects(objects);
    Settle();
}

void CGuidePictures::MainWindow()
{
    // Room in the middle for the map's width; the map window fills the area's height.
    auto* pPalette = m_pFrame->findChild<QDockWidget*>("PaletteDock");
    m_pFrame->resizeDocks({m_pFrame->findChild<COverviewDock*>(), pPalette}, {170, 280}, Qt::Horizontal);
    m_pFrame->resizeDocks({m_pFrame->findChild<CObjectsDock*>()}, {200}, Qt::Vertical);
    m_pFrame->resizeDocks({m_pFrame->findChild<CObjectsDock*>(), m_pFrame->findChild<CIssuesDock*>()}, {560, 720},
                          Qt::Horizontal);
    Settle();
    const QSize area = m_pFrame->MdiArea()->viewport()->size();
    m_pChild->setGeometry(0, 0, std::min(m_pChild->sizeHint().width(), area.width()), area.height());
    // The designer has picked an enemy to place and selected the first tile's enemies.
    CTilePaletteDialog* pItems = m_pChild->View()->Palette();
    const CImageStore& pictures = m_pChild->Document()->Pictures();
    for (int i = 0; i < pictures.GetCount(); ++i) {
        if (pictures.GetLabel(i) == "pirate_fighter")
            pItems->m_listPictures->setCurrentItem(pItems->PictureItem(i));
    }
    Select(Objects(0, 'e'));
    m_pFrame->statusBar()->clearMessage();
    Save("main-window.png", m_pFrame.get(), kMainWindow);
}

void CGuidePictures::Docks()
{
    Save("palette.png", m_pFrame->findChild<QDockWidget*>("PaletteDock"), QSize());
    Save("overview-dock.png", m_pFrame->findChild<COverviewDock*>(), QSize());
    CKindStates& kinds = m_pChild->Document()->Kinds();
    kinds.SetLocked('b', true);
    kinds.SetShown('d', false);
    // A tab behind the Issues: brought forward, as wide and as high as it sits there.
    auto* pKinds = m_pFrame->findChild<CKindsDock*>();
    pKinds->raise();
    Save("kinds-panel.png", pKinds, QSize());
    m_pFrame->findChild<QDockWidget*>("IssuesDock")->raise();
    kinds.UnlockAll();
    kinds.ShowAll();
    // Each of the two bottom docks alone is shown wide, as a designer widens the one being read;
    // the taller window leaves the palette its height.
    m_pFrame->resize(kMainWindow + QSize(0, 120));
    auto* pObjects = m_pFrame->findChild<CObjectsDock*>();
    auto* pIssues = m_pFrame->findChild<CIssuesDock*>();
    m_pFrame->resizeDocks({pObjects}, {280}, Qt::Vertical);
    m_pFrame->resizeDocks({pObjects, pIssues}, {700, 580}, Qt::Horizontal);
    Save("objects-dock.png", pObjects, QSize());
    m_pFrame->resizeDocks({pObjects}, {130}, Qt::Vertical);
    m_pFrame->resizeDocks({pObjects, pIssues}, {260, 1020}, Qt::Horizontal);
    Save("issues-dock.png", pIssues, QSize());
}

void CGuidePictures::Properties()
{
    const auto open = [this] { m_pFrame->Action(kObjectProperties)->trigger(); };
    Select(Objects(1, 'd'));
    GrabModal("properties.png", open, kProperties, {}, {});
    // The door and the walls around it.
    std::vector<const CGameObject*> several = Objects(1, 'b');
    several.insert(several.begin() + 2, Objects(1, 'd').front());
    Select(several);
    GrabModal("properties-several.png", open, kProperties, {}, {});
    Select(Objects(0, 'e'));
}

void CGuidePictures::SetBackground()
{
    m_pFrame->Action(kSetBackgroundTile)->trigger();
    CSetBackgroundTileDialog* pDialog = m_pChild->View()->SetBackgroundDialog();
    if (!pDialog) {
        Fail("set-background.png", "the dialog did not open (a game folder without backgrounds?)");
        return;
    }
    Save("set-background.png", pDialog, QSize(320, 100));
    pDialog->reject();
}

void CGuidePictures::NewMap()
{
    GrabModal(
        "new-map.png", [this] { m_pFrame->Action(kFileNew)->trigger(); }, QSize(460, 360),
        [](QDialog* pDialog) {
            auto* pNew = qobject_cast<CNewMapDialog*>(pDialog);
            if (!pNew)
                return;
            pNew->m_editMapName->setText("Level 4");
            pNew->m_editTileCount->setText("40");
            const auto& files = pNew->m_vecBackgroundFiles;
            const auto it = std::find(files.begin(), files.end(), "starfield.bmp");
            if (it != files.end())
                pNew->m_cbBackground->setCurrentIndex(static_cast<int>(it - files.begin()));
        },
        {});
}

void CGuidePictures::Preferences()
{
    // The folder shown is a designer's, not wherever this tool was given its pictures; the dialog
    // is closed with Cancel, so nothing is stored.
    GrabModal(
        "preferences.png", [this] { m_pFrame->Action(kEditPreferences)->trigger(); }, QSize(),
        [](QDialog* pDialog) {
            if (auto* pPreferences = qobject_cast<CPreferencesDlg*>(pDialog))
                pPreferences->m_editGameFolder->setText("/home/designer/quarvex-alpha");
        },
        {});
}
