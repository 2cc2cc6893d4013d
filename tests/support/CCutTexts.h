#pragma once

#include <QLabel>
#include <QWidget>

#include <string>

// Finds the wrapped texts of a window drawn shorter than their lines: a reason cut to one line
// loses the tops and bottoms of its letters, and its last words.
class CCutTexts {
public:
    // The visible wrapped labels shorter than their text at their width, a line each; empty for none.
    static std::string In(const QWidget* pWindow)
    {
        std::string cut;
        for (const QLabel* p : pWindow->findChildren<QLabel*>()) {
            if (p->isVisible() && p->wordWrap() && !p->text().isEmpty() && p->height() < p->heightForWidth(p->width()))
                cut += QString("%1 \"%2\": %3 px of %4\n")
                           .arg(p->objectName(), p->text())
                           .arg(p->height())
                           .arg(p->heightForWidth(p->width()))
                           .toStdString();
        }
        return cut;
    }
};
