#pragma once

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CChildFrame;
class CGameObject;
class CMainFrame;
class QDialog;
class QWidget;

// Draws the user guide's pictures with the editor itself: a designer's session on the demo level
// in the real main window, its docks and its dialogs, each grabbed at a fixed size so that every
// run draws the same pixels. Modal dialogs are grabbed and closed from a timer; nothing waits
// for a person.
class CGuidePictures {
public:
    // dirScratch: this run's own folder for the map file; the settings store and the recovery
    // folder must already point into it.
    CGuidePictures(const QDir& dirGame, const QDir& dirOut, const QDir& dirScratch);
    ~CGuidePictures();

    // Makes every picture; false when any could not be made, each named on standard error.
    bool Run();
    // The file names Run writes, in the order it writes them.
    static QStringList Names();

private:
    void Recovery();
    bool OpenDemoLevel();
    void MainWindow();
    void Docks();
    void Properties();
    void NewMap();
    void SetBackground();
    void Preferences();

    // Runs open, which shows a modal dialog of the editor; once it is up, prepare fills it, it is
    // grabbed at size and finish closes it.
    void GrabModal(const QString& strName, const std::function<void()>& open, const QSize& size,
                   const std::function<void(QDialog*)>& prepare, const std::function<void(QDialog*)>& finish);
    void Save(const QString& strName, QWidget* pWidget, const QSize& size);
    void Fail(const QString& strName, const QString& strWhy);
    // The objects of tile nTile whose type letter is c, in map order.
    std::vector<const CGameObject*> Objects(int nTile, char c) const;
    void Select(const std::vector<const CGameObject*>& objects);

    QDir m_dirGame;
    QDir m_dirOut;
    QDir m_dirScratch;
    std::unique_ptr<CMainFrame> m_pFrame;
    CChildFrame* m_pChild = nullptr;
    QStringList m_listFailed;
    QString m_strCurrent; // the picture being made, which a message from the editor fails
};
