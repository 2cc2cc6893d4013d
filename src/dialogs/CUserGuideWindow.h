#pragma once

#include <QDialog>

class QTextBrowser;

// The user guide, a Markdown file with its pictures beside it, in a window of its own that stays
// open beside the map windows.
class CUserGuideWindow : public QDialog {
    Q_OBJECT
public:
    CUserGuideWindow(const QString& strFile, QWidget* pParent);

    QTextBrowser* Browser() const { return m_pBrowser; }

private:
    // Markdown headings carry no anchors of their own: each gets the name that links to it use,
    // as GitHub forms it ("## Placing objects" is "#placing-objects").
    void NameHeadings();
    static QString AnchorName(const QString& strHeading);

    QTextBrowser* m_pBrowser;
};
