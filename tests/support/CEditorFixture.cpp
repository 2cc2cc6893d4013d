/*
 * Runs the editor's own main window over scratch pictures and collects the messages it raises.
 * SetUp writes the pictures and installs the message hook before it builds the window. A map
 * window is opened through the New Map dialog, which a timer answers.
 */
#include "CEditorFixture.h"

#include "CDialogAnswerer.h"
#include "CTestObjects.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "dialogs/CFileDialogs.h"
#include "dialogs/CNewMapDialog.h"
#include "view/CQuarvexEditorView.h"

#include <QLineEdit>
#include <QSettings>

CEditorFixture::CEditorFixture() = default;
CEditorFixture::~CEditorFixture() = default;

void CEditorFixture::SetUp()
{
    m_set.AddFullSet();
    m_set.Add("images/game/backgrounds/starfield.bmp", QSize(800, 360), 0x202020);
    CMessageBox::SetHook([this](const CMessageBox::SMessage& m) {
        m_vecMessages.push_back(m);
        return m_eAnswer;
    });
    // Settings outlive a test, so what an earlier one remembered is cleared before the window is
    // built.
    QSettings().remove("Recent File List");
    QSettings().remove(CFileDialogs::kFolderKey);
    m_pFrame = std::make_unique<CMainFrame>(m_set.Dir());
    m_pFrame->show();
}

void CEditorFixture::TearDown()
{
    // The window goes while the hook is still set, so a message raised as it closes is captured
    // too.
    m_pFrame.reset();
    CMessageBox::SetHook({});
}

CChildFrame* CEditorFixture::NewWindow(std::function<void(CNewMapDialog*)> fn)
{
    if (!fn)
        fn = [](CNewMapDialog* p) { p->accept(); };
    // Armed first: the timer has to be running when the dialog's own event loop starts.
    AnswerNextDialog<CNewMapDialog>(fn);
    return m_pFrame->NewMapWindow();
}

CQuarvexEditorView* CEditorFixture::NewView(int nTiles)
{
    CChildFrame* pFrame = NewWindow([nTiles](CNewMapDialog* p) {
        p->m_editTileCount->setText(QString::number(nTiles));
        p->accept();
    });
    if (!pFrame)
        return nullptr;
    pFrame->showNormal();
    pFrame->resize(1000, 900); // a known size for the grabbed pictures
    return pFrame->View();
}

QImage CEditorFixture::Grab(CQuarvexEditorView* pView)
{
    return pView->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

CGameObject CEditorFixture::PicturedObject(const CImageStore& store, char cType, int nSubtype, int nTile, int x,
                                           int yInTile)
{
    return CTestObjects::Pictured(store, cType, nSubtype, nTile, x, yInTile);
}
