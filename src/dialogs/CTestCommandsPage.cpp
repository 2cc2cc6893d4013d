/*
 * Edits the list of test commands, one table row each, along with which is the default and whether
 * the map is saved before a test. The table holds the commands while they are edited, and
 * m_nDefault the default's row, or -1 for none. Fill writes a CTestCommandList into the table,
 * Commands() reads the rows back, and Apply checks and saves the result. m_vecStored keeps the
 * commands as last loaded or saved, for Apply's check.
 */
#include "CTestCommandsPage.h"

#include "CContrast.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In table order; must match the header labels and the column count given in the constructor.
enum EColumn { kDefaultColumn, kNameColumn, kLineColumn };

const QString kDefaultMark = "Default";

} // namespace

// The widgets are made without parents and get theirs from the layouts. Signals are connected
// before Fill runs, so filling the table already sets off their handlers.
CTestCommandsPage::CTestCommandsPage(const QDir& dirGame, QWidget* pParent)
    : QWidget(pParent), m_dirGame(dirGame), m_pTable(new QTableWidget(0, 3)), m_pAdd(new QPushButton("&Add")),
      m_pRemove(new QPushButton("&Remove")), m_pMakeDefault(new QPushButton("Make &Default")), m_pWhy(new QLabel),
      m_pPlayCopy(new QRadioButton("Play a &copy of the map")),
      m_pSaveFirst(new QRadioButton("&Save the map first, then play its file"))
{
    setObjectName("TestCommandsPage");
    m_pTable->setObjectName("TestCommandsTable");
    m_pTable->setAccessibleName("Test commands");
    m_pTable->setAccessibleDescription("The commands Test Level can run, a row each: its name and its command line.");
    m_pTable->setHorizontalHeaderLabels({"", "Name", "Command line"});
    // A title on screen would only repeat the column's one mark; a screen reader reads it with each cell.
    m_pTable->horizontalHeaderItem(kDefaultColumn)->setData(Qt::AccessibleTextRole, kDefaultMark);
    m_pTable->verticalHeader()->hide();
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking through the cells.
    m_pTable->setTabKeyNavigation(false);
    m_pTable->horizontalHeader()->setSectionResizeMode(kDefaultColumn, QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    // Push buttons in a dialog are auto default unless told otherwise, and Enter would press the
    // focused one instead of the dialog's own default button.
    for (QPushButton* pButton : {m_pAdd, m_pRemove, m_pMakeDefault})
        pButton->setAutoDefault(false);
    m_pAdd->setObjectName("TestCommandAdd");
    m_pRemove->setObjectName("TestCommandRemove");
    m_pMakeDefault->setObjectName("TestCommandMakeDefault");
    m_pMakeDefault->setToolTip("Test Level (F5) runs the default command");
    m_pWhy->setObjectName("TestCommandWhy");
    m_pWhy->setWordWrap(true);
    // A dark red, or a light one where the theme is dark, that stays readable on the page.
    QPalette why = m_pWhy->palette();
    why.setColor(QPalette::WindowText, CContrast::Readable(QColor(0xb0, 0, 0), why.color(QPalette::Window)));
    m_pWhy->setPalette(why);
    auto* pPlaceholders =
        new QLabel("A command is a program and its arguments, run in the game folder. Placeholders: {map} the map "
                   "to play, {file} the map's own file (empty before it has one), {tile-top} and {tile-centre} the "
                   "tile at the top and at the centre of the map window, from 1 ({tile-top-0} and {tile-centre-0} "
                   "from 0), {game-dir} the game folder; {{ and }} stand for a brace.");
    pPlaceholders->setObjectName("TestCommandPlaceholders");
    pPlaceholders->setWordWrap(true);
    pPlaceholders->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pPlayCopy->setObjectName("TestPlayCopy");
    m_pSaveFirst->setObjectName("TestSaveFirst");
    auto* pBefore = new QGroupBox("Before testing");
    auto* pBeforeLayout = new QVBoxLayout(pBefore);
    pBeforeLayout->addWidget(m_pPlayCopy);
    pBeforeLayout->addWidget(m_pSaveFirst);

    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pAdd);
    pButtons->addWidget(m_pRemove);
    pButtons->addWidget(m_pMakeDefault);
    pButtons->addStretch(1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel("Test &commands:"));
    pLayout->addWidget(m_pTable, 1);
    pLayout->addLayout(pButtons);
    pLayout->addWidget(m_pWhy);
    pLayout->addWidget(pPlaceholders);
    pLayout->addWidget(pBefore);
    // Finds the label by position, so it must stay the layout's first item.
    qobject_cast<QLabel*>(pLayout->itemAt(0)->widget())->setBuddy(m_pTable);

    connect(m_pAdd, &QPushButton::clicked, this, &CTestCommandsPage::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &CTestCommandsPage::OnRemove);
    connect(m_pMakeDefault, &QPushButton::clicked, this, [this] { SetDefault(m_pTable->currentRow()); });
    connect(m_pTable, &QTableWidget::currentCellChanged, this, &CTestCommandsPage::UpdateButtons);
    // A refused command is explained until the designer changes the list. Its room stays: an edit
    // is committed as a button below the table is pressed, and the button must not move away
    // from under the pointer before it is released.
    connect(m_pTable, &QTableWidget::itemChanged, m_pWhy, [this] {
        // itemChanged also comes when code changes a cell, as SetDefault does, so adding a row or
        // moving the default clears the reason too.
        if (m_pWhy->text().isEmpty())
            return;
        m_pWhy->setMinimumHeight(m_pWhy->height());
        m_pWhy->clear();
    });

    CTestCommandList list;
    list.Load(QSettings());
    m_vecStored = list.Commands();
    Fill(list);
}

void CTestCommandsPage::Fill(const CTestCommandList& list)
{
    m_pTable->setRowCount(0);
    for (const CTestCommand& command : list.Commands())
        AddRow(command);
    // Needs the rows in place, because SetDefault turns an index beyond the row count into -1.
    SetDefault(list.DefaultIndex());
    (list.SavesFirst() ? m_pSaveFirst : m_pPlayCopy)->setChecked(true);
    // With a default of -1 the first row becomes current.
    if (m_pTable->rowCount() > 0)
        m_pTable->setCurrentCell(std::max(0, list.DefaultIndex()), kLineColumn);
    UpdateButtons();
}

// Gives the new row an item in all three columns, which SetDefault and Commands() rely on: item()
// returns null for a cell without one. The mark's flags leave out editing.
void CTestCommandsPage::AddRow(const CTestCommand& command)
{
    const int nRow = m_pTable->rowCount();
    m_pTable->insertRow(nRow);
    auto* pMark = new QTableWidgetItem;
    pMark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_pTable->setItem(nRow, kDefaultColumn, pMark);
    m_pTable->setItem(nRow, kNameColumn, new QTableWidgetItem(command.Name()));
    m_pTable->setItem(nRow, kLineColumn, new QTableWidgetItem(command.Line()));
}

void CTestCommandsPage::OnAdd()
{
    AddRow({"New command", ""});
    const int nRow = m_pTable->rowCount() - 1;
    // With no default yet, the new row becomes it.
    if (m_nDefault < 0)
        SetDefault(nRow);
    m_pTable->setCurrentCell(nRow, kLineColumn);
    m_pTable->setFocus();
    m_pTable->editItem(m_pTable->item(nRow, kLineColumn));
}

// Keeps m_nDefault on the same command after the rows shift. With the default in row 2, removing
// row 0 makes it 1, removing row 3 leaves it at 2, and removing row 2 itself makes row 0 the
// default, or none if the table is now empty.
void CTestCommandsPage::OnRemove()
{
    const int nRow = m_pTable->currentRow();
    if (nRow < 0)
        return;
    m_pTable->removeRow(nRow);
    // removeRow sends no itemChanged, so the reason is cleared here.
    m_pWhy->clear();
    // The default goes with its row to the first; the rows after it move up.
    if (nRow == m_nDefault)
        SetDefault(m_pTable->rowCount() > 0 ? 0 : -1);
    else
        SetDefault(nRow < m_nDefault ? m_nDefault - 1 : m_nDefault);
    UpdateButtons();
}

// Rewrites the mark of every row, so the old default loses its mark in the same pass. An index
// outside the table, such as -1, means no default.
void CTestCommandsPage::SetDefault(int nRow)
{
    m_nDefault = nRow >= 0 && nRow < m_pTable->rowCount() ? nRow : -1;
    for (int i = 0; i < m_pTable->rowCount(); ++i) {
        QTableWidgetItem* pMark = m_pTable->item(i, kDefaultColumn);
        pMark->setText(i == m_nDefault ? kDefaultMark : QString());
        // A row is read from its first cell, which would otherwise say nothing but "blank".
        pMark->setData(Qt::AccessibleTextRole, i == m_nDefault ? kDefaultMark : "Not the default");
    }
    UpdateButtons();
}

// Depends on both the current row and m_nDefault, so it has to run after either changes.
void CTestCommandsPage::UpdateButtons()
{
    const int nRow = m_pTable->currentRow();
    m_pRemove->setEnabled(nRow >= 0);
    m_pMakeDefault->setEnabled(nRow >= 0 && nRow != m_nDefault);
}

// Row order is kept and no row is skipped, so a position in the result is also a table row; Apply
// counts on that for the default.
std::vector<CTestCommand> CTestCommandsPage::Commands() const
{
    std::vector<CTestCommand> commands;
    for (int i = 0; i < m_pTable->rowCount(); ++i)
        commands.emplace_back(m_pTable->item(i, kNameColumn)->text().trimmed(),
                              m_pTable->item(i, kLineColumn)->text().trimmed());
    return commands;
}

bool CTestCommandsPage::Apply()
{
    CTestCommandList list;
    list.SetCommands(Commands(), m_nDefault);
    list.SetSavesFirst(m_pSaveFirst->isChecked());
    QString why;
    // Only what the designer wrote here is checked: an untouched page never stands in the way.
    if (const int nBad = list.FirstBad(m_dirGame.absolutePath(), why, m_vecStored); nBad >= 0) {
        // nBad serves both as the position in the list and as the table row to select. A command
        // without a name is explained by the reason alone.
        const QString name = list.Commands()[static_cast<size_t>(nBad)].Name();
        m_pWhy->setText(name.isEmpty() ? why : QString("%1: %2").arg(name, why));
        m_pTable->setCurrentCell(nBad, kLineColumn);
        m_pTable->setFocus();
        return false;
    }
    m_pWhy->clear();
    QSettings settings;
    list.Save(settings);
    // The saved commands become the baseline for the next check.
    m_vecStored = list.Commands();
    return true;
}
