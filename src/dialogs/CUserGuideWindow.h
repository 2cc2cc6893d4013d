#pragma once

#include <QDialog>

class CFindBar;
class QAction;
class QIcon;
class QKeySequence;
class QTextBrowser;
class QToolBar;

// The user guide, a Markdown file with its pictures beside it, in a window of its own that stays
// open beside the map windows: a top-level window of its own (minimised or moved apart from the
// editor), where it was last left, its pictures no wider than it. Back, Forward and Home above the
// page, a find bar below it.
class CUserGuideWindow : public QDialog {
    Q_OBJECT
public:
    explicit CUserGuideWindow(const QString& strFile);

    QTextBrowser* Browser() const { return m_pBrowser; }

protected:
    // The page's width is the browser viewport's, which gets its size after the window's own.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    QToolBar* MakeToolBar();
    QAction* AddAction(QToolBar* pBar, const QString& strName, const QIcon& icon, const QKeySequence& key);
    // Pictures wider than the page are shown at its width, so that none needs a sideways scroll.
    void FitPictures();
    // Markdown headings carry no anchors of their own: each gets the name that links to it use,
    // as GitHub forms it ("## Placing objects" is "#placing-objects").
    void NameHeadings();
    static QString AnchorName(const QString& strHeading);

    QTextBrowser* m_pBrowser;
    CFindBar* m_pFindBar;
};
