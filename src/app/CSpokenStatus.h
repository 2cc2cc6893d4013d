#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <map>

class QLabel;
class QStatusBar;

// The status bar's notes, shown and told: each note is shown at once, and spoken by a screen
// reader once the notes have stopped coming for a moment, so that a held arrow key or a run of
// edits speaks its end rather than every step. What is spoken is what the status bar shows.
class CSpokenStatus : public QObject {
    Q_OBJECT
public:
    // How long the notes must pause before the last one is spoken.
    static constexpr int kQuietMilliseconds = 150;
    // How long a note stays in the status bar.
    static constexpr int kShownMilliseconds = 10000;

    // pIdle: the status bar's own label, which says "Ready" and, for screen readers that read the
    // status bar, the note shown.
    CSpokenStatus(QStatusBar* pBar, QLabel* pIdle);
    ~CSpokenStatus() override;

    void Say(const QString& strText);

signals:
    // A note was told to screen readers, as the item with this id.
    void Spoken(QAccessible::Id nItem);

private:
    void Speak();
    void Forget(size_t nKept);
    // The status bar that holds pControl's sentences, made the first time.
    QAccessible::Id BarOf(QWidget* pControl);

    QStatusBar* m_pBar;
    QTimer m_timer;
    QString m_strPending;
    // The items spoken last: a screen reader asks for an item's text after it is told of it.
    std::deque<QAccessible::Id> m_spoken;
    std::map<QWidget*, QAccessible::Id> m_bars;
    // Every other sentence is drawn a pixel narrower (CSpokenItem).
    quint64 m_nSpoken = 0;
};
