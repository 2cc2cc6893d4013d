#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// Where the user guide is installed, and the search for it: beside the program first
// (bin/../share, as the build and an installed editor both lay it out), then the system's data
// folders in QStandardPaths' order.
class CUserGuide {
public:
    static const QString kRelativePath;

    CUserGuide();
    // Tests look in folders of their own.
    explicit CUserGuide(QStringList places) : m_places(std::move(places)) {}

    // Where the guide may be, in the order looked at.
    const QStringList& Places() const { return m_places; }
    // The first of the places that holds the guide; empty when none does.
    QString Find() const;

private:
    QStringList m_places;
};
