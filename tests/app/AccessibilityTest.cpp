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
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <set>

using namespace CommandIds;

namespace {

// What a designer can act on, by the role a screen reader is told.
const std::set<QAccessible::Role> kOperable = {
    QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton, QAccessible::EditableText,
    QAccessible::ComboBox,   QAccessible::SpinBox,        QAccessible::Slider,      QAccessible::List,
    QAccessible::Table,      QAccessible::Tree,           QAccessible::PageTab,     QAccessible::PageTabList,
    QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::ScrollBar};
// Read by what they hold: the group box around them would say nothing of which one this is.
const std::set<QAccessible::Role> kFields = {QAccessible::EditableText, QAccessible::SpinBox, QAccessible::Graphic,
                                             QAccessible::List,         QAccessible::Table,   QAccessible::Tree};
// Their items are read one by one as the designer moves through them, each by its own name.
const std::set<QAccessible::Role> kItemHolders = {QAccessible::List, QAccessible::Table, QAccessible::Tree};
const std::set<QAccessible::Role> kItems = {QAccessible::ListItem, QAccessible::Cell, QAccessible::Row,
                                            QAccessible::TreeItem};
const std::set<QAccessible::Role> kHeaders = {QAccessible::ColumnHeader, QAccessible::RowHeader};
// Enough for the whole palette, its pictures and headings, and no slower on a long table.
constexpr int kMostItems = 300;

// Where an element is: its own name, or for one without (a scroll bar, say), the nearest widget
// around it that has one of the editor's.
QString Where(const QObject* pObject)
{
    for (const QObject* p = pObject; p; p = p->parent()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            return p == pObject ? p->objectName() : "in " + p->objectName();
    }
    return {};
}

QString Describe(QAccessibleInterface* p, const QString& strWhy)
{
    const QObject* pObject = p->object();
    return QString("%1 %2 \"%3\" (role %4): %5")
        .arg(pObject ? pObject->metaObject()->className() : "?", Where(pObject))
        .arg(p->text(QAccessible::Name))
        .arg(int(p->role()))
        .arg(strWhy);
}

// What a screen reader says the element is for. On Linux Qt gives a drop-down's current text as
// its name and never reads its accessible name: only a label whose buddy it is tells what it is
// for (the title of a group box around it names the group, not the drop-down).
QString Purpose(QAccessibleInterface* p)
{
    if (p->role() != QAccessible::ComboBox)
        return p->text(QAccessible::Name).trimmed();
    for (const auto& label : p->relations(QAccessible::Label)) {
        if (label.first && qobject_cast<const QLabel*>(label.first->object()))
            return label.first->text(QAccessible::Name).trimmed();
    }
    return {};
}

// The text a label shows, where it has a name of its own that might not tell it (without one,
// Qt reads the text itself).
QString Shown(QAccessibleInterface* p)
{
    const auto* pLabel = qobject_cast<const QLabel*>(p->object());
    if (!pLabel || pLabel->accessibleName().isEmpty())
        return {};
    QString strText = pLabel->text();
    if (Qt::mightBeRichText(strText)) {
        QTextDocument document;
        document.setHtml(strText);
        strText = document.toPlainText();
    }
    return strText.remove('&').simplified();
}

// Each header, and each row by its first cell, says what it is; any other cell is a value, which
// a screen reader reads as blank when it is empty, under its column's header.
void WalkItems(QAccessibleInterface* p, QStringList& faults, QStringList& names)
{
    int nItems = 0, nUnnamed = 0, nFirst = -1;
    for (int i = 0; i < std::min(p->childCount(), kMostItems); ++i) {
        QAccessibleInterface* pItem = p->child(i);
        const bool bHeader = pItem && kHeaders.count(pItem->role());
        // A header the view hides is never reached; an item scrolled out of sight is. Qt's corner
        // button of a table, a pane, is never reached either.
        if (!pItem || (bHeader ? pItem->state().invisible : !kItems.count(pItem->role())))
            continue;
        if (!bHeader && pItem->tableCellInterface() && pItem->tableCellInterface()->columnIndex() > 0)
            continue;
        ++nItems;
        const QString strName = pItem->text(QAccessible::Name).trimmed();
        names << strName;
        if (strName.isEmpty() && nUnnamed++ == 0)
            nFirst = i;
    }
    if (nUnnamed > 0)
        faults << Describe(p, QString("%1 of %2 items have no name, the first its child %3 (role %4)")
                                  .arg(nUnnamed)
                                  .arg(nItems)
                                  .arg(nFirst)
                                  .arg(int(p->child(nFirst)->role())));
}

void Walk(QAccessibleInterface* p, const QString& strGroup, QStringList& faults, QStringList& names)
{
    if (!p || !p->isValid() || p->state().invisible)
        return;
    const QAccessible::Role eRole = p->role();
    const QString strName = Purpose(p);
    // A page of text the keyboard goes into (Qt's text browser) is read as a whole, like a field.
    const bool bPage = eRole == QAccessible::StaticText && p->state().focusable;
    if (kOperable.count(eRole) || bPage || eRole == QAccessible::Graphic) {
        names << strName;
        if (strName.isEmpty())
            faults << Describe(p, "no name");
        else if (kFields.count(eRole) && strName == strGroup)
            faults << Describe(p, "named only by its group box");
    }
    if (eRole == QAccessible::Graphic && p->text(QAccessible::Description).trimmed().isEmpty())
        faults << Describe(p, "a picture without a description");
    const QString strShown = Shown(p);
    const QString strTold = p->text(QAccessible::Name) + ' ' + p->text(QAccessible::Description);
    if (!strShown.isEmpty() && !QString(strTold).remove('&').simplified().contains(strShown))
        faults << Describe(p, "does not tell the text it shows: " + strShown);
    // A drop-down's list is read only while it is open, by the text of its items.
    if (eRole == QAccessible::ComboBox)
        return;
    if (kItemHolders.count(eRole))
        return WalkItems(p, faults, names);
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
    QStringList names;
    EXPECT_EQ(Unnamed(m_pFrame.get(), &names), "");
    // The walk reached into every dock and the map window.
    for (const char* pszName :
         {"Object to add:", "Picture of the object to add", "Object pictures", "Objects", "Issues", "Show Enemies"})
        EXPECT_TRUE(names.contains(pszName)) << pszName << " not met; met: " << names.join(", ").toStdString();
    for (QDockWidget* pDock : m_pFrame->findChildren<QDockWidget*>())
        EXPECT_EQ(Unnamed(pDock), "") << pDock->objectName().toStdString();
    // A picture of the palette is read by its label and by its section, the heading above it.
    QAccessibleInterface* pGrid =
        QAccessible::queryAccessibleInterface(m_pFrame->findChild<QListWidget*>("m_listPictures"));
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->child(1)->text(QAccessible::Name), m_pFrame->findChild<QComboBox*>("m_cbObjects")->itemText(0) +
                                                            ", " + pGrid->child(0)->text(QAccessible::Name));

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
    std::map<QString, std::string> faults;
    const auto walkAndClose = [&faults](QWidget* pDialog) {
        ASSERT_NE(pDialog, nullptr);
        // A page out of sight is not walked: each is brought up in turn.
        auto* pTabs = pDialog->findChild<QTabWidget*>();
        std::string& strFaults = faults[pDialog->metaObject()->className()];
        for (int i = 0; i < (pTabs ? pTabs->count() : 1); ++i) {
            if (pTabs)
                pTabs->setCurrentIndex(i);
            const std::string strPage = Unnamed(pDialog);
            strFaults += strFaults.empty() || strPage.empty() ? strPage : "\n" + strPage;
        }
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
        {"CPreferencesDlg", [&] { modal(kEditPreferences); }},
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
             window.findChild<QAction*>("GuideFind")->trigger(); // and its find bar, with a count
             window.findChild<QLineEdit*>("FindBox")->setText("e");
             EXPECT_TRUE(window.findChild<QLabel*>("FindMatches")->text().contains(" of "));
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
        EXPECT_EQ(faults[pszClass], "") << pszClass;
    }
}
