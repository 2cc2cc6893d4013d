#pragma once

#include "model/CGameObject.h"

#include <QByteArray>

#include <string>
#include <vector>

class CImageStore;

// The clipboard's two forms of a group of objects. The private form keeps every field exactly
// (tile, position, type, subtype, flag, picture path); the plain text is the map file's own
// syntax, object lines under their tile headers as Save writes them, for people to read, mail
// or paste into a map file. What comes off the clipboard may come from any program: it is read
// by the map reader's rules and limits, and anything else refuses the whole paste.
class CObjectClipboard {
public:
    static constexpr const char* kMimeType = "application/x-quarvex-objects";

    static QByteArray EncodePrivate(const std::vector<const CGameObject*>& objects);
    static QByteArray EncodeText(const std::vector<const CGameObject*>& objects);

    // The objects, with their pictures looked up in the store by path (a picture not in the set
    // keeps its path and draws as a placeholder, as when reading a file). False, with the reason
    // (for text, naming the line), when nothing can be taken.
    static bool DecodePrivate(const QByteArray& data, const CImageStore& store, std::vector<CGameObject>& objects,
                              std::string& strError);
    static bool DecodeText(const QByteArray& text, const CImageStore& store, std::vector<CGameObject>& objects,
                           std::string& strError);
};
