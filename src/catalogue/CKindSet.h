#pragma once

#include "CObjectKind.h"

#include <bitset>

// Some kinds of object, by type letter: those a map window hides, or locks. A kind's letter in
// either case is the same kind, as everywhere; a look-up is one bit, so that drawing and picking
// over a million objects pay nothing for asking.
class CKindSet {
public:
    bool Contains(char cType) const { return m_bits[static_cast<unsigned char>(cType)]; }
    bool Contains(const CGameObject& o) const { return Contains(o.m_cType); }
    bool IsEmpty() const { return m_bits.none(); }
    void Set(char cType, bool bIn)
    {
        for (int c = 0; c < 256; ++c) {
            if (CObjectKind::Letter(static_cast<char>(c)) == CObjectKind::Letter(cType))
                m_bits[static_cast<size_t>(c)] = bIn;
        }
    }
    void Clear() { m_bits.reset(); }
    CKindSet operator|(const CKindSet& other) const
    {
        CKindSet both;
        both.m_bits = m_bits | other.m_bits;
        return both;
    }
    friend bool operator==(const CKindSet&, const CKindSet&) = default;

private:
    std::bitset<256> m_bits;
};
