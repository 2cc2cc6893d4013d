#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Every message the editor shows goes through here, so that tests can answer them instead of
// blocking on a modal box.
class CMessageBox {
public:
    enum class EIcon { None, Warning, Critical };

    struct SMessage {
        QString strText;
        QString strCaption;
        QMessageBox::StandardButtons buttons;
        QString strInformative = {};
        // What Enter and Escape press in a question.
        QMessageBox::StandardButton eDefault = QMessageBox::NoButton;
        QMessageBox::StandardButton eEscape = QMessageBox::NoButton;
    };
    // Returns the button that closed the message.
    using Hook = std::function<QMessageBox::StandardButton(const SMessage&)>;

    // A message with an OK button.
    static void Show(QWidget* pParent, const QString& strText, const QString& strCaption, EIcon eIcon,
                     const QString& strInformative = {});
    // Texts for standard buttons whose own text does not fit the question.
    using ButtonNames = std::vector<std::pair<QMessageBox::StandardButton, QString>>;
    // A question with the given buttons; returns the one chosen.
    // strInformative: a second line under the question (which map it means, say).
    // eDefault and eEscape: the buttons Enter and Escape press. A question with an answer that
    // throws work away names both, and neither is that answer.
    // answeredBy: for a question that events may settle while it is asked (what it asks about
    // ends), called before it is shown with a function that answers it; the question then goes.
    using Answer = std::function<void(QMessageBox::StandardButton)>;
    static QMessageBox::StandardButton Ask(QWidget* pParent, const QString& strText, const QString& strCaption,
                                           QMessageBox::StandardButtons buttons, const ButtonNames& names,
                                           const QString& strInformative, QMessageBox::StandardButton eDefault,
                                           QMessageBox::StandardButton eEscape,
                                           const std::function<void(const Answer&)>& answeredBy = {});
    // Tests install a hook that sees every message and answers it; an empty hook restores the boxes.
    static void SetHook(Hook hook);

private:
    static Hook& TheHook();
};
