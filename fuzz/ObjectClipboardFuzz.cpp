// libFuzzer target: what another program may put on the clipboard, read as copied objects in
// both forms. A form that is taken must encode again to text that reads back as the same objects.
#include "catalogue/CImageStore.h"
#include "mapfile/CObjectClipboard.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static const CImageStore store;
    const QByteArray data(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    std::vector<CGameObject> objects;
    std::string error;
    for (bool bPrivate : {true, false}) {
        const bool bOk = bPrivate ? CObjectClipboard::DecodePrivate(data, store, objects, error)
                                  : CObjectClipboard::DecodeText(data, store, objects, error);
        if (bOk == objects.empty())
            std::abort(); // taken means something was taken; refused means nothing was
        if (!bOk)
            continue;
        std::vector<const CGameObject*> pointers;
        for (const CGameObject& o : objects)
            pointers.push_back(&o);
        std::vector<CGameObject> again;
        if (!CObjectClipboard::DecodePrivate(CObjectClipboard::EncodePrivate(pointers), store, again, error) ||
            again.size() != objects.size())
            std::abort();
        for (size_t i = 0; i < objects.size(); ++i) {
            if (again[i].m_nX != objects[i].m_nX || again[i].m_nY != objects[i].m_nY ||
                again[i].m_nTile != objects[i].m_nTile || again[i].m_cType != objects[i].m_cType)
                std::abort();
        }
    }
    return 0;
}
