#include "CQuarvexEditorApp.h"

#include "CMainFrame.h"

#include <QApplication>

CQuarvexEditorApp::CQuarvexEditorApp(const QDir& dirGame) : m_dirGame(dirGame)
{
    Q_INIT_RESOURCE(quarvex);
}

CQuarvexEditorApp::~CQuarvexEditorApp() = default;

void CQuarvexEditorApp::SelectSettingsStore()
{
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setApplicationName(kApplication);
}

bool CQuarvexEditorApp::InitInstance(const QStringList& files)
{
    SelectSettingsStore();
    m_pMainFrame = std::make_unique<CMainFrame>(m_dirGame);
    QObject::connect(m_pMainFrame.get(), &CMainFrame::FatalError, [this] {
        m_bFatal = true;
        // Once running, the event loop ends with status 1; during start-up InitInstance says so.
        // (QCoreApplication::exit before the loop runs would end every later loop at once.)
        if (m_bStarted)
            QCoreApplication::exit(1);
    });
    // Maps an editor that did not end normally left unsaved come first; recovered, they take the
    // New Map dialog's place.
    const bool bRecovered = m_pMainFrame->OfferRecovery();
    if (files.isEmpty() && !bRecovered && !m_bFatal)
        m_pMainFrame->NewMapWindow();
    // A file that cannot be read has been reported; the editor starts without its window.
    for (const QString& file : files) {
        if (!m_bFatal)
            m_pMainFrame->OpenMapFile(file);
    }
    if (m_bFatal)
        return false;
    m_pMainFrame->show();
    m_bStarted = true;
    return true;
}
