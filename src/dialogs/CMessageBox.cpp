#include "CMessageBox.h"

#include <QPushButton>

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
                                             QMessageBox::StandardButton eEscape)
{
    if (TheHook())
        return TheHook()({strText, strCaption, buttons, strInformative, eDefault, eEscape});
    QMessageBox box(QMessageBox::Warning, strCaption, strText, buttons, pParent);
    box.setInformativeText(strInformative);
    for (const auto& [button, name] : names)
        box.button(button)->setText(name);
    box.setDefaultButton(eDefault);
    box.setEscapeButton(eEscape);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
