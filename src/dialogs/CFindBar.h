#pragma once

#include <QList>
#include <QTextCursor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextEdit;

// A find bar under a text: finds as the reader types, case-insensitively, highlights every match
// and steps through them, wrapping at either end. Hidden until Open().
class CFindBar : public QWidget {
    Q_OBJECT
public:
    explicit CFindBar(QTextEdit* pText, QWidget* pParent = nullptr);

    // Shows the bar with the keyboard in its box, the box's text selected for typing over.
    void Open();
    // Hides the bar, leaves the current match selected in the text and gives the text the keyboard.
    void Close();
    void FindNext() { Step(1); }
    void FindPrevious() { Step(-1); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    // The one pass over the document that each change of the box's text costs.
    void Search();
    void Step(int nDelta);
    void ShowMatches();
    void ShowBoxColour();
    // Where the reader is: the first place shown at the top of the text.
    int ReadingPosition() const;

    QTextEdit* m_pText;
    QLineEdit* m_pBox;
    QLabel* m_pMatches;
    QList<QTextCursor> m_listMatches;
    int m_nCurrent = -1;
    // Typing more letters or fewer keeps the current match where it was, or finds the next one after it.
    int m_nFrom = 0;
};
