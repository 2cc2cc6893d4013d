/*
 * Shows messages and questions as modal boxes, or hands them to a hook when one is set. Show and
 * Ask both look at the one shared hook first: if it holds a function, the message goes there as an
 * SMessage and no box is created. A question can also be answered from outside while it is open,
 * through the function that Ask hands to answeredBy.
 */
#include "CMessageBox.h"

#include <QPointer>
#include <QPushButton>

#include <optional>

namespace {

QMessageBox::Icon ToIcon(CMessageBox::EIcon e)
{
    switch (e) {
    case CMessageBox::EIcon::Warning: return QMessageBox::Warning;
    case CMessageBox::EIcon::Critical: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

CMessageBox::Hook& CMessageBox::TheHook()
{
    // Built on first use and empty until SetHook fills it; empty means real boxes.
    static Hook hook;
    return hook;
}

void CMessageBox::SetHook(Hook hook)
{
    TheHook() = std::move(hook);
}

void CMessageBox::Show(QWidget* pParent, const QString& strText, const QString& strCaption, EIcon eIcon,
                       const QString& strInformative)
{
    if (TheHook()) {
        TheHook()({strText, strCaption, QMessageBox::Ok, strInformative});
        return;
    }
    QMessageBox box(ToIcon(eIcon), strCaption, strText, QMessageBox::Ok, pParent);
    box.setInformativeText(strInformative);
    box.exec();
}

QMessageBox::StandardButton CMessageBox::Ask(QWidget* pParent, const QString& strText, const QString& strCaption,
                                             QMessageBox::StandardButtons buttons, const ButtonNames& names,
                                             const QString& strInformative, QMessageBox::StandardButton eDefault,
                                             QMessageBox::StandardButton eEscape,
                                             const std::function<void(const Answer&)>& answeredBy)
{
    if (TheHook()) {
        // Settled while the hook was asked: the events' answer, as the box would have given it.
        std::optional<QMessageBox::StandardButton> settled;
        if (answeredBy)
            answeredBy([&settled](QMessageBox::StandardButton eButton) {
                // The first answer counts and later ones are dropped; it also outranks what the
                // hook returns.
                if (!settled)
                    settled = eButton;
            });
        const QMessageBox::StandardButton eChosen =
            TheHook()({strText, strCaption, buttons, strInformative, eDefault, eEscape});
        return settled.value_or(eChosen);
    }
    QMessageBox box(QMessageBox::Warning, strCaption, strText, buttons, pParent);
    if (answeredBy)
        answeredBy([pBox = QPointer<QMessageBox>(&box)](QMessageBox::StandardButton eButton) {
            // An answer given before exec() shows the box or after it has closed does nothing, and
            // the QPointer turns null once the box is gone. done() makes exec() return this
            // button.
            if (pBox && pBox->isVisible())
                pBox->done(eButton);
        });
    box.setInformativeText(strInformative);
    // Each named button must be among buttons, as box.button() gives null for others.
    for (const auto& [button, name] : names)
        box.button(button)->setText(name);
    box.setDefaultButton(eDefault);
    box.setEscapeButton(eEscape);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
