#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the next modal dialog of class T that opens: once it runs, fn gets it and must end it.
// Gives up after ten seconds, so that a dialog that never came cannot answer a later test's.
template <class T> void AnswerNextDialog(std::function<void(T*)> fn)
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(5);
    auto nTicksLeft = std::make_shared<int>(2000);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, fn, nTicksLeft] {
        if (--*nTicksLeft <= 0) {
            pTimer->stop();
            pTimer->deleteLater();
            return;
        }
        auto* pDialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        pTimer->stop();
        pTimer->deleteLater();
        fn(pDialog);
    });
    pTimer->start();
}
