#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

// A sentence for screen readers, published as an item of the control that has the keyboard. The
// item takes the focus for a moment and the screen reader speaks it: with Qt 6.4 on Linux a
// changed name or description reaches the screen reader as an object rather than its text, and
// Orca drops it, while focus moving to an item is spoken.
//
// A sentence sits in an unnamed status bar of the control's (also a CSpokenItem), which Orca reads
// as the place of a note: it says the sentence alone, without calling it a label.
class CSpokenItem : public QAccessibleInterface {
public:
    // The status bar of pOwner's sentences.
    explicit CSpokenItem(QWidget* pOwner);
    // A sentence in the bar nBar. bNarrower: drawn a pixel narrower than the control, so that a
    // sentence said twice in a row is not taken for the one already spoken.
    CSpokenItem(QWidget* pOwner, QAccessible::Id nBar, const QString& strText, bool bNarrower);

    bool isValid() const override { return !m_pOwner.isNull(); }
    // None: a registered interface with an object would stand for that object from then on.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text eText) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<QWidget> m_pOwner;
    // The bar a sentence is in; 0 for the bar itself.
    QAccessible::Id m_nBar = 0;
    QString m_strText;
    bool m_bNarrower = false;
};
