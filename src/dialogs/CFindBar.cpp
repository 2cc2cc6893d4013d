#include "CFindBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

QString ToolTip(const QString& strText, const QKeySequence& key)
{
    return QString("%1 (%2)").arg(strText, key.toString(QKeySequence::NativeText));
}

// Black on fixed colours reads the same whatever the palette, light or dark.
QTextCharFormat MatchFormat(bool bCurrent)
{
    QTextCharFormat format;
    format.setBackground(bCurrent ? QColor(255, 150, 50) : QColor(255, 236, 110));
    format.setForeground(QColor(Qt::black));
    return format;
}

QColor Mixed(const QColor& colour, const QColor& with, float fShare)
{
    return QColor::fromRgbF(colour.redF() + (with.redF() - colour.redF()) * fShare,
                            colour.greenF() + (with.greenF() - colour.greenF()) * fShare,
                            colour.blueF() + (with.blueF() - colour.blueF()) * fShare);
}

QAction* AddKey(QWidget* pWidget, const QKeySequence& key)
{
    auto* pAction = new QAction(pWidget);
    pAction->setShortcut(key);
    // Any key of the window reaches it while the bar is shown, and none while it is hidden.
    pAction->setShortcutContext(Qt::WindowShortcut);
    pWidget->addAction(pAction);
    return pAction;
}

} // namespace

CFindBar::CFindBar(QTextEdit* pText, QWidget* pParent)
    : QWidget(pParent), m_pText(pText), m_pBox(new QLineEdit(this)), m_pMatches(new QLabel(this))
{
    m_pBox->setObjectName("FindBox");
    m_pBox->setPlaceholderText("Find");
    m_pBox->setAccessibleName("Find");
    m_pBox->setToolTip(ToolTip("Find", QKeySequence::Find));
    m_pBox->installEventFilter(this);
    connect(m_pBox, &QLineEdit::textChanged, this, &CFindBar::Search);
    m_pMatches->setObjectName("FindMatches");
    // Read by its text, "3 of 39" or "No matches": a fixed name would stand in its place.
    m_pMatches->setAccessibleDescription("Matches of the text to find");

    const QKeySequence nextKey(Qt::Key_F3), previousKey(Qt::SHIFT | Qt::Key_F3);
    // No letters: a letter's key would take the keyboard out of the box.
    auto* pPrevious = new QPushButton("Previous", this);
    pPrevious->setObjectName("FindPrevious");
    pPrevious->setToolTip(ToolTip("Previous", previousKey));
    auto* pNext = new QPushButton("Next", this);
    pNext->setObjectName("FindNext");
    pNext->setToolTip(ToolTip("Next", nextKey));
    for (QPushButton* pButton : {pPrevious, pNext}) {
        // Enter in the box steps by itself; on the page it presses no button.
        pButton->setAutoDefault(false);
        pButton->setAccessibleName(pButton->text());
    }
    connect(pPrevious, &QPushButton::clicked, this, &CFindBar::FindPrevious);
    connect(pNext, &QPushButton::clicked, this, &CFindBar::FindNext);
    connect(AddKey(this, previousKey), &QAction::triggered, this, &CFindBar::FindPrevious);
    connect(AddKey(this, nextKey), &QAction::triggered, this, &CFindBar::FindNext);

    QAction* pClose = AddKey(this, Qt::Key_Escape);
    pClose->setText("Close");
    pClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    pClose->setToolTip(ToolTip("Close", Qt::Key_Escape));
    connect(pClose, &QAction::triggered, this, &CFindBar::Close);
    auto* pCloseButton = new QToolButton(this);
    pCloseButton->setObjectName("FindClose");
    pCloseButton->setDefaultAction(pClose);
    pCloseButton->setAutoRaise(true);
    pCloseButton->setAccessibleName("Close Find Bar");

    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(6, 4, 6, 4);
    pLayout->addWidget(m_pBox, 2);
    pLayout->addWidget(pPrevious);
    pLayout->addWidget(pNext);
    pLayout->addWidget(m_pMatches, 1);
    pLayout->addWidget(pCloseButton);
    hide();
}

void CFindBar::Open()
{
    if (isHidden()) {
        m_nFrom = ReadingPosition();
        show();
        Search();
    }
    m_pBox->setFocus(Qt::ShortcutFocusReason);
    m_pBox->selectAll();
}

void CFindBar::Close()
{
    m_pText->setFocus(Qt::OtherFocusReason);
    hide();
    m_pText->setExtraSelections({});
    if (m_nCurrent >= 0)
        m_pText->setTextCursor(m_listMatches[m_nCurrent]);
    m_listMatches.clear();
    m_nCurrent = -1;
}

bool CFindBar::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == m_pBox && pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) {
            Step(pKey->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(pObject, pEvent);
}

void CFindBar::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::PaletteChange)
        ShowBoxColour();
    QWidget::changeEvent(pEvent);
}

void CFindBar::Search()
{
    m_listMatches.clear();
    const QString strText = m_pBox->text();
    if (!strText.isEmpty()) {
        const QTextDocument* pDocument = m_pText->document();
        for (QTextCursor match = pDocument->find(strText); !match.isNull(); match = pDocument->find(strText, match))
            m_listMatches << match;
    }
    const auto it =
        std::lower_bound(m_listMatches.cbegin(), m_listMatches.cend(), m_nFrom,
                         [](const QTextCursor& match, int nFrom) { return match.selectionStart() < nFrom; });
    m_nCurrent = m_listMatches.isEmpty() ? -1 : it == m_listMatches.cend() ? 0 : it - m_listMatches.cbegin();
    ShowMatches();
}

void CFindBar::Step(int nDelta)
{
    const int nCount = m_listMatches.size();
    if (nCount == 0)
        return;
    m_nCurrent = (m_nCurrent + nDelta + nCount) % nCount;
    m_nFrom = m_listMatches[m_nCurrent].selectionStart();
    ShowMatches();
}

void CFindBar::ShowMatches()
{
    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(m_listMatches.size());
    const QTextCharFormat match = MatchFormat(false), current = MatchFormat(true);
    for (int i = 0; i < m_listMatches.size(); ++i)
        selections.append({m_listMatches[i], i == m_nCurrent ? current : match});
    m_pText->setExtraSelections(selections);
    ShowBoxColour();
    if (m_pBox->text().isEmpty())
        m_pMatches->clear();
    else if (m_nCurrent < 0)
        m_pMatches->setText("No matches");
    else
        m_pMatches->setText(QString("%1 of %2").arg(m_nCurrent + 1).arg(m_listMatches.size()));
    if (m_nCurrent < 0)
        return;
    QTextCursor cursor = m_listMatches[m_nCurrent];
    cursor.setPosition(cursor.selectionStart());
    m_pText->setTextCursor(cursor);
    // A match out of sight comes to a third of the way down, with some of what follows it.
    const QRect place = m_pText->cursorRect(cursor);
    if (!m_pText->viewport()->rect().contains(place)) {
        QScrollBar* pBar = m_pText->verticalScrollBar();
        pBar->setValue(pBar->value() + place.top() - m_pText->viewport()->height() / 3);
    }
}

void CFindBar::ShowBoxColour()
{
    // A tint of the palette's own base keeps the box's text as readable as ever, light or dark.
    QPalette palette;
    if (!m_pBox->text().isEmpty() && m_listMatches.isEmpty())
        palette.setColor(QPalette::Base, Mixed(this->palette().color(QPalette::Base), Qt::red, 0.3f));
    m_pBox->setPalette(palette);
}

int CFindBar::ReadingPosition() const
{
    const QTextCursor cursor = m_pText->textCursor();
    if (m_pText->viewport()->rect().intersects(m_pText->cursorRect(cursor)))
        return cursor.selectionStart();
    return m_pText->cursorForPosition(QPoint(0, 0)).position();
}
