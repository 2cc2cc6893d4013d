/*
 * Holds name, path and picture of both backgrounds, so undo and redo need not read a file again.
 */
#pragma once

#include <QImage>
#include <QUndoCommand>

#include <string>

class CQuarvexEditorDoc;

// Gives the map another background picture.
class CSetBackgroundCommand : public QUndoCommand {
public:
    CSetBackgroundCommand(CQuarvexEditorDoc& doc, std::string strName, std::string strPath, QImage bmp);

    void redo() override;
    void undo() override;

private:
    struct SBackground {
        std::string strName;
        std::string strPath;
        QImage bmp;
    };
    void Apply(const SBackground& b);

    CQuarvexEditorDoc& m_doc;
    SBackground m_old;
    SBackground m_new;
    // True until Apply has run once, which happens when the command is pushed.
    bool m_bFirst = true;
};
