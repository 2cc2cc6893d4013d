#include "CUserGuide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const QString CUserGuide::kRelativePath = "quarvex-editor/guide/user-guide.md";

CUserGuide::CUserGuide()
{
    m_places << QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/" + kRelativePath);
    // The folders QStandardPaths::locate() looks in, named so that a failed search can say where.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        m_places << QDir(folder).filePath(kRelativePath);
}

QString CUserGuide::Find() const
{
    for (const QString& place : m_places) {
        if (QFileInfo(place).isFile())
            return place;
    }
    return {};
}
