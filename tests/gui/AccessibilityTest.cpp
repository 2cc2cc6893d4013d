/*
 * Walks the accessibility tree that Qt gives to screen readers and fails where a control would be
 * read out without saying what it is for. Walk goes down from a widget, asks Purpose for the names
 * and writes faults through Describe; Unnamed joins them into one string, so an empty string means
 * no fault. Hidden elements are skipped, so a dock, dialog or find bar must be shown before it is
 * walked. One test covers the main window with its docks, the other opens a list of dialogs one by
 * one and keeps their faults by class name.
 */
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
// Read by what they hold: the group box around them would say nothing of which one this is.
const std::set<QAccessible::Role> kFields = {QAccessible::EditableText, QAccessible::SpinBox, QAccessible::Graphic,
                                             QAccessible::List,         QAccessible::Table,   QAccessible::Tree};
// Their items are the data they show, named by it: the walk does not go into them.
const std::set<QAccessible::Role> kItemHolders = {QAccessible::List, QAccessible::Table, QAccessible::Tree,
                                                  QAccessible::ComboBox};

QString Describe(QAccessibleInterface* p, const QString& strWhy)
{
    // An element need not have a QObject behind it; its class is then written as "?".
    const QObject* pObject = p->object();
    return QString("%1 %2 \"%3\" (role %4): %5")
        .arg(pObject ? pObject->metaObject()->className() : "?", pObject ? pObject->objectName() : "")
        .arg(p->text(QAccessible::Name))
        .arg(int(p->role()))
        .arg(strWhy);
}

// What a screen reader says the element is for. On Linux Qt gives a drop-down's current text as
// its name and tells what it is for by the label it points to.
QString Purpose(QAccessibleInterface* p)
{
    if (p->role() != QAccessible::ComboBox)
        return p->text(QAccessible::Name).trimmed();
    const auto labels = p->relations(QAccessible::Label);
    if (!labels.isEmpty() && labels.front().first)
        return labels.front().first->text(QAccessible::Name).trimmed();
    // Without a label, the name set on the widget itself is used. An element that is no widget
    // gives an empty string, which Walk reports as a fault.
    const auto* pWidget = qobject_cast<const QWidget*>(p->object());
    return pWidget ? pWidget->accessibleName() : QString();
}

// Goes down depth first. strGroup is the name of the nearest group box above p, empty at the top;
// faults and names are only added to, so one pair of lists serves the whole recursion.
void Walk(QAccessibleInterface* p, const QString& strGroup, QStringList& faults, QStringList& names)
{
    if (!p || !p->isValid() || p->state().invisible)
        return;
    const QAccessible::Role eRole = p->role();
    const QString strName = Purpose(p);
    if (kOperable.count(eRole) || eRole == QAccessible::Graphic) {
        names << strName;
        // The empty name is tested first: a nameless field outside a group box, where strGroup is
        // empty too, is reported as having no name, not as named by its group.
        if (strName.isEmpty())
            faults << Describe(p, "no name");
        else if (kFields.count(eRole) && strName == strGroup)
            faults << Describe(p, "named only by its group box");
    }
    // Tested apart from the name, so a picture lacking both gives two lines.
    if (eRole == QAccessible::Graphic && p->text(QAccessible::Description).trimmed().isEmpty())
        faults << Describe(p, "a picture without a description");
    if (kItemHolders.count(eRole))
        return;
    // An inner group box replaces the outer one: in a box "Width" inside a box "Size", a field
    // named "Size" passes and one named "Width" is a fault.
    const QString strInner = eRole == QAccessible::Grouping ? p->text(QAccessible::Name).trimmed() : strGroup;
    for (int i = 0; i < p->childCount(); ++i)
        Walk(p->child(i), strInner, faults, names);
}

// The elements under pWidget, as Qt publishes them to screen readers, that a designer can act on
// but that would be read without saying what they are for, a line each; pNames: the names of all
// that the walk met.
std::string Unnamed(QWidget* pWidget, QStringList* pNames = nullptr)
{
    QStringList faults, names;
    Walk(QAccessible::queryAccessibleInterface(pWidget), {}, faults, names);
    if (pNames)
        *pNames = names;
    return faults.join("\n").toStdString();
}

class Accessibility : public CEditorFixture {
protected:
    // Finds a dialog that a command left open. Classes derived from pszClass match too; with none
    // visible the result is null, which walkAndClose turns into a failure.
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
    // Lets the event loop run, so that the docks are shown and laid out before they are read.
    QTest::qWait(20);
    QStringList names;
    EXPECT_EQ(Unnamed(m_pFrame.get(), &names), "");
    // The walk reached into every dock and the map window.
    for (const char* pszName : {"Add Object (double right click):", "Picture of the object to add", "Object pictures", "Objects", "Issues", "Show Enemies"})
        EXPECT_TRUE(names.contains(pszName)) << pszName << " not met; met: " << names.join(", ").toStdString();
    // Each dock is walked again as its own root, so that a fault comes with the dock's object
    // name.
    for (QDockWidget* pDock : m_pFrame->findChildren<QDockWidget*>())
        EXPECT_EQ(Unnamed(pDock), "") << pDock->objectName().toStdString();

    // The pictures drawn by the editor itself: the map and its overview.
    QWidget* pOverview = m_pFrame->findChild<QDockWidget*>("OverviewDock")->widget();
    // The cast gives both items one type; without it the braced list would not compile.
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
    // Closed here so that the text is in the file before the guide window reads it.
    guide.close();
    std::map<QString, std::string> faults;
    // A failed ASSERT leaves only this lambda, not the test. A null dialog therefore gets no entry
    // in faults, and the count in the loop at the end is what stops the test.
    const auto walkAndClose = [&faults](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        // Read before close(): a closed dialog is invisible, and the walk would find no fault in
        // it.
        faults[pDialog->metaObject()->className()] = Unnamed(pDialog);
        pDialog->close();
    };
    const auto modal = [&](int nCommand) {
        // The answer is set up before the command is triggered, because a modal dialog keeps
        // trigger() from returning until it is closed.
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
        {"CPreferencesDlg", [&] { modal(kEditPreferences); }},
        {"CSetBackgroundTileDialog",
         [&] {
             // Here trigger() returns with the dialog still open, so it is looked up by its class
             // afterwards.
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
             // Declared before dlg, so that the object outlives the dialog that is given its
             // address.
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
        // pszClass must be the class name the dialog's meta-object gives, as that is the key
        // walkAndClose writes. The count comes first because faults[pszClass] would add an empty
        // string for a missing dialog, which reads as no faults.
        ASSERT_TRUE(faults.count(pszClass)) << pszClass << " did not open";
        EXPECT_EQ(faults[pszClass], "") << pszClass;
    }
}
