/*
 * Switches the map between the background read at construction and the new one, through one shared
 * Apply. The command must be built before the map is altered, or undo would restore the wrong
 * picture.
 */
#include "CSetBackgroundCommand.h"

#include "CQuarvexEditorDoc.h"

#include <utility>

CSetBackgroundCommand::CSetBackgroundCommand(CQuarvexEditorDoc& doc, std::string strName, std::string strPath,
                                             QImage bmp)
    : QUndoCommand(QObject::tr("Set Background Tile")),
      m_doc(doc), m_old{doc.Map().m_strBackgroundName, doc.Map().m_strBackgroundPath, doc.Map().m_bmpBackground},
      m_new{std::move(strName), std::move(strPath), std::move(bmp)}
{}

void CSetBackgroundCommand::redo()
{
    Apply(m_new);
}

void CSetBackgroundCommand::undo()
{
    Apply(m_old);
}

void CSetBackgroundCommand::Apply(const SBackground& b)
{
    CGameMap& map = m_doc.Map();
    map.m_strBackgroundName = b.strName;
    map.m_strBackgroundPath = b.strPath;
    map.m_bmpBackground = b.bmp;
    m_doc.AllTilesChanged();
    // The first call is the redo run by QUndoStack::push; only later undos and redos report
    // Touched.
    if (!std::exchange(m_bFirst, false))
        m_doc.Touched({});
}
