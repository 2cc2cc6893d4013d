#include "app/CGameFolder.h"
#include "app/CGameFolderDialog.h"
#include "app/CMainFrame.h"
#include "dialogs/CGameObjectPropertiesDialog.h"
#include "dialogs/CUserGuideWindow.h"
#include "resources/CommandIds.h"
#include "support/CDialogAnswerer.h"
#include "support/CEditorFixture.h"
#include "view/CQuarvexEditorView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

using namespace CommandIds;

namespace {

// What a designer can act on, by the role a screen reader is told.
const std::set<QAccessible::Role> kOperable = {
    QAccessible::PushButton, QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::EditableText,
    QAccessible::ComboBox,   QAccessible::SpinBox,    QAccessible::Slider,      QAccessible::List,
    QAccessible::Table,      QAccessible::Tree,       QAccessible::PageTab,     QAccessible::PageTabList,
    QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
// Their items are the data they show, named by it: the walk does not go into them.
const std::set<QAccessible::Role> kItemHolders = {QAccessible::List, QAccessible::Table, QAccessible::Tree,
                                                  QAccessible::ComboBox};

QString Describe(QAccessibleInterface* p, const QString& strWhy)
{
    const QObject* pObject = p->object();
    return QString("%1 %2 \"%3\" (role %4): %5")
        .arg(pObject ? pObject->metaObject()->className() : "?", pObject ? pObject->objectName() : "")
        .arg(p->text(QAccessible::Name))
        .arg(int(p->role()))
        .arg(strWhy);
}

void Walk(QAccessibleInterface* p, const QString& strGroup, QStringList& faults)
{
    if (!p || !p->isValid() || p->state().invisible)
        return;
    const QAccessible::Role eRole = p->role();
    const QString strName = p->text(QAccessible::Name).trimmed();
    if (kOperable.count(eRole) || eRole == QAccessible::Graphic) {
        if (strName.isEmpty())
            faults << Describe(p, "no name");
        else if (!strGroup.isEmpty() && strName == strGroup)
            faults << Describe(p, "named only by its group box");
    }
    if (eRole == QAccessible::Graphic && p->text(QAccessible::Description).trimmed().isEmpty())
        faults << Describe(p, "a picture without a description");
    if (kItemHolders.count(eRole))
        return;
    const QString strInner = eRole == QAccessible::Grouping ? strName : strGroup;
    for (int i = 0; i < p->childCount(); ++i)
        Walk(p->child(i), strInner, faults);
}

// The elements of pWidget's window, as Qt publishes them to screen readers, that a designer can
// act on but that would be read without saying what they are for.
QStringList Unnamed(QWidget* pWidget)
{
    QStringList faults;
    Walk(QAccessible::queryAccessibleInterface(pWidget), {}, faults);
    return faults;
}

class Accessibility : public CEditorFixture {
protected:
    QWidget* Visible(const char* pszClass) const
    {
        for (QWidget* p : QApplication::topLevelWidgets()) {
            if (p->isVisible() && p->inherits(pszClass))
                return p;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(Accessibility, EveryControlOfTheMainWindowAndItsDocksHasAName)
{
    CQuarvexEditorView* pView = NewView(20);
    ASSERT_NE(pView, nullptr);
    for (QDockWidget* pDock : m_pFrame->findChildren<QDockWidget*>())
        pDock->show();
    QTest::qWait(20);
    EXPECT_EQ(Unnamed(m_pFrame.get()), QStringList());
    for (QDockWidget* pDock : m_pFrame->findChildren<QDockWidget*>())
        EXPECT_EQ(Unnamed(pDock), QStringList()) << pDock->objectName().toStdString();

    // The pictures drawn by the editor itself: the map and its overview.
    QWidget* pOverview = m_pFrame->findChild<QDockWidget*>("OverviewDock")->widget();
    for (QWidget* p : {static_cast<QWidget*>(pView), pOverview}) {
        QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(p);
        ASSERT_NE(pInterface, nullptr);
        EXPECT_FALSE(pInterface->text(QAccessible::Name).isEmpty()) << p->metaObject()->className();
        EXPECT_FALSE(pInterface->text(QAccessible::Description).isEmpty()) << p->metaObject()->className();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pView)->text(QAccessible::Name), "Map");
}

TEST_F(Accessibility, EveryControlOfEveryDialogHasAName)
{
    CQuarvexEditorView* pView = NewView(20);
    ASSERT_NE(pView, nullptr);
    QTemporaryDir dir;
    QFile guide(dir.filePath("user-guide.md"));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.write("# Guide\n\nText.\n");
    guide.close();
    std::map<QString, QStringList> faults;
    const auto walkAndClose = [&faults](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        faults[pDialog->metaObject()->className()] = Unnamed(pDialog);
        pDialog->close();
    };
    const auto modal = [&](int nCommand) {
        AnswerNextDialog<QDialog>([&](QDialog* p) {
            walkAndClose(p);
            p->reject();
        });
        m_pFrame->Action(nCommand)->trigger();
    };
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"CNewMapDialog", [&] { modal(kFileNew); }},
        {"CGoToTileDlg", [&] { modal(kGoToTile); }},
        {"CAboutDlg", [&] { modal(kAppAbout); }},
        {"CGridStepDlg", [&] { modal(kGridCustom); }},
        {"CSetBackgroundTileDialog",
         [&] {
             m_pFrame->Action(kSetBackgroundTile)->trigger();
             walkAndClose(Visible("CSetBackgroundTileDialog"));
         }},
        {"CKeyboardShortcutsDlg",
         [&] {
             m_pFrame->Action(kHelpKeyboardShortcuts)->trigger();
             walkAndClose(Visible("CKeyboardShortcutsDlg"));
         }},
        {"CGameObjectPropertiesDialog",
         [&] {
             CGameObject o;
             o.m_cType = 'd';
             o.m_nWidth = o.m_nHeight = 40;
             CGameObjectPropertiesDialog dlg(m_pFrame.get());
             dlg.SetObject(&o);
             dlg.show();
             walkAndClose(&dlg);
         }},
        {"CUserGuideWindow",
         [&] {
             CUserGuideWindow window(guide.fileName());
             window.show();
             window.findChild<QAction*>("GuideFind")->trigger(); // and its find bar
             walkAndClose(&window);
         }},
        {"CGameFolderDialog",
         [&] {
             AnswerNextDialog<CGameFolderDialog>([&](CGameFolderDialog* p) {
                 walkAndClose(p);
                 p->reject();
             });
             CGameFolder::Ask(nullptr);
         }},
    };
    for (const auto& [pszClass, open] : dialogs) {
        open();
        ASSERT_TRUE(faults.count(pszClass)) << pszClass << " did not open";
        EXPECT_EQ(faults[pszClass], QStringList()) << pszClass;
    }
}
