#pragma once

#include "model/CGameObject.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// What the editor knows of each kind of object of the map format, found by its type letter: its
// name, which of its fields picks its picture among its kind's, what its subtype means besides, and
// where the overview counts it. Everything that depends on an object's kind asks here rather than
// testing letters: the pictures (CObjectPictures), the level's rules, the properties dialog and the
// docks. A new kind is one more row of the table in CObjectKind.cpp, its pictures in CImageTables.
struct CObjectKind {
    // Which field picks an object's picture among its kind's pictures.
    enum class EPictureBy : unsigned char { Subtype, Flag, Nothing };
    // What the subtype says besides, if anything: a door's key or a gate's marker, each one of
    // kFirstChoice to kLastChoice.
    enum class ESubtype : unsigned char { Picture, Key, Marker, Free };
    // The columns of the overview's density strip.
    enum class EColumn : unsigned char { Enemies, Goodies, Others };
    static constexpr int kColumns = 3;
    static constexpr int kFirstChoice = 1;
    static constexpr int kLastChoice = 3;
    // The type letter of an object placed from a picture that is of no kind.
    static constexpr char kNoType = static_cast<char>(0xFF);

    // One picture of a kind.
    struct SPicture {
        int nNumber;          // the subtype or flag that picks it
        std::string strPath;  // "images/game/..."
        std::string strMatch; // a picture path that begins with this is this picture (an enemy's frames)
        bool bCollidable;     // an object placed from it starts collidable
    };

    char cLetter;               // as the editor writes it; the same letter in upper case is the same kind
    std::string_view strName;   // as the properties dialog shows it
    std::string_view strNoun;   // as the rules' messages name one
    std::string_view strPlural; // as the menus and the Kinds panel name the kind
    std::string_view strFolder; // every picture in it is of this kind; empty: only its own pictures
    EPictureBy ePictureBy;
    ESubtype eSubtype;
    int nNewSubtype; // the subtype of an object placed from a picture, when it does not pick it
    EColumn eColumn;
    std::span<const SPicture> (*pPictures)(); // in the order their numbers are looked for

    // The kind of a type letter, in either case; a letter of no kind gives IsKnown() false.
    static const CObjectKind& Of(char cType) { return *s_byLetter[static_cast<unsigned char>(cType)]; }
    static std::span<const CObjectKind> All();
    bool IsKnown() const { return cLetter != '\0'; }
    // A type letter as the kinds read it: a letter in either case is the same (in Latin-1, as the
    // objects table's filter has always matched letters).
    static constexpr char Letter(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        const bool bUpper = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
        return bUpper ? static_cast<char>(u + ('a' - 'A')) : c;
    }

    // The flag picks the picture (a door's style), so means nothing about collisions.
    bool FlagIsStyle() const { return ePictureBy == EPictureBy::Flag; }
    bool HasChoice() const { return eSubtype == ESubtype::Key || eSubtype == ESubtype::Marker; }
    static constexpr bool IsChoice(int n) { return n >= kFirstChoice && n <= kLastChoice; }
    // The subtype or flag that picks the object's picture, or 0 when one picture serves the kind.
    int PictureNumber(const CGameObject& o) const
    {
        return ePictureBy == EPictureBy::Subtype ? o.m_nSubtype : ePictureBy == EPictureBy::Flag ? o.m_nFlag : 0;
    }
    // The path of the object's picture, as the map file names it by its fields; empty when its
    // kind has no picture of that number, or it is of no kind.
    std::string_view PicturePath(const CGameObject& o) const;
    static std::string_view PicturePathOf(const CGameObject& o) { return Of(o.m_cType).PicturePath(o); }

    // The kind of a picture path, or null.
    static const CObjectKind* OfPicture(std::string_view strPath);
    // Gives an object placed from the picture at strPath its type letter, subtype and flag: its
    // kind's letter, the picture's number in the field that picks it, a subtype the kind starts
    // with (nNewSubtype, -1 for a picture the kind does not list) and a flag that is collidable
    // unless the picture says otherwise. A picture of no kind gives kNoType, -1 and 1.
    static void SetFieldsFromPicture(CGameObject& o, std::string_view strPath);

private:
    const SPicture* PictureAt(std::string_view strPath) const;

    static const std::array<const CObjectKind*, 256> s_byLetter;
};
