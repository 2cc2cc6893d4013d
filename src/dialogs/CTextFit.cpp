#include "CTextFit.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace {

// Lays out the window and every widget in it, parents first, so that each label has its width.
void LayOut(QWidget* pWindow)
{
    if (pWindow->layout())
        pWindow->layout()->activate();
    for (QWidget* p : pWindow->findChildren<QWidget*>()) {
        if (p->layout() && p->isVisible())
            p->layout()->activate();
    }
}

} // namespace

void CTextFit::Fit(QWidget* pWindow)
{
    LayOut(pWindow);
    for (QLabel* p : pWindow->findChildren<QLabel*>()) {
        if (p->wordWrap())
            p->setMinimumHeight(p->isVisible() && !p->text().isEmpty() ? p->heightForWidth(p->width()) : 0);
    }
    LayOut(pWindow);
    pWindow->resize(pWindow->size().expandedTo(pWindow->minimumSizeHint()));
    LayOut(pWindow);
}
