// The one way an object gets its picture: by its fields, by a path it kept, or placed from the palette.
#include "catalogue/CImageStore.h"
#include "catalogue/CObjectPictures.h"
#include "support/CLoadedPictureSet.h"

#include <gtest/gtest.h>

namespace {

CGameObject Typed(char c, int nSubtype, int nFlag)
{
    CGameObject o;
    o.m_cType = c;
    o.m_nSubtype = nSubtype;
    o.m_nFlag = nFlag;
    return o;
}

using ObjectPictures = CLoadedPictureSet;

} // namespace

// One store, one set of pictures looked up once: each object gets the picture its own fields name,
// whatever was asked before (a door's picture follows its flag, a key's its subtype, a gate's neither).
TEST_F(ObjectPictures, ByFieldsEachObjectGetsItsOwnPicture)
{
    const struct {
        CGameObject o;
        const char* pPath;
        int nWidth;
        int nHeight;
    } rows[] = {
        {Typed('k', 1, 1), "images/game/key_a.bmp", 40, 20},
        {Typed('k', 2, 1), "images/game/key_b.bmp", 40, 20},
        {Typed('K', 2, 0), "images/game/key_b.bmp", 40, 20},
        {Typed('d', 1, 1), "images/game/standard_door.bmp", 40, 20},
        {Typed('d', 1, 2), "images/game/rusty_door.bmp", 40, 20},
        {Typed('D', 3, 3), "images/game/alien_door.bmp", 40, 20},
        {Typed('d', 1, 0), "", CGameObject::kPlaceholderSize, CGameObject::kPlaceholderSize},
        {Typed('h', 1, 1), "images/game/hyperspace_gate.bmp", 40, 20},
        {Typed('h', 9, 0), "images/game/hyperspace_gate.bmp", 40, 20},
        {Typed('e', 3, 1), "images/game/enemies/imperial_attack_probe/imperial_attack_probe.bmp", 64, 32},
        {Typed('g', 23, 1), "images/game/goodies/goodie_random.bmp", 8, 8},
        {Typed('b', 30, 1), "images/game/background_objects/platform.bmp", 20, 10},
        {Typed('e', 999, 1), "", CGameObject::kPlaceholderSize, CGameObject::kPlaceholderSize},
        {Typed('x', 1, 1), "", CGameObject::kPlaceholderSize, CGameObject::kPlaceholderSize},
    };
    CObjectPictures pictures(m_store);
    for (int nPass = 0; nPass < 2; ++nPass) { // the second from what was remembered
        for (const auto& r : rows) {
            CGameObject o = r.o;
            pictures.Give(o);
            EXPECT_EQ(o.m_strImagePath, r.pPath) << o.m_cType << o.m_nSubtype << "/" << o.m_nFlag;
            EXPECT_EQ(o.m_nImageIndex, *r.pPath ? m_store.FindImage(r.pPath) : -1) << r.pPath;
            EXPECT_GE(o.m_nImageIndex, *r.pPath ? 0 : -1) << r.pPath;
            EXPECT_EQ(o.m_nWidth, r.nWidth) << r.pPath;
            EXPECT_EQ(o.m_nHeight, r.nHeight) << r.pPath;
            EXPECT_EQ(std::make_tuple(o.m_cType, o.m_nSubtype, o.m_nFlag),
                      std::make_tuple(r.o.m_cType, r.o.m_nSubtype, r.o.m_nFlag));
        }
    }
}

// A copy keeps its picture's path, whatever its fields say; one not in the set is a placeholder.
TEST_F(ObjectPictures, ByPathTheObjectKeepsThePath)
{
    CObjectPictures pictures(m_store);
    CGameObject o = Typed('k', 1, 1);
    pictures.Give(o, "images/game/key_c.bmp");
    EXPECT_EQ(o.m_strImagePath, "images/game/key_c.bmp");
    EXPECT_EQ(o.m_nImageIndex, m_store.FindImage("images/game/key_c.bmp"));
    EXPECT_EQ(o.m_nWidth, 40);
    pictures.Give(o, "images/game/enemies/ghost/ghost.v2.bmp");
    EXPECT_EQ(o.m_strImagePath, "images/game/enemies/ghost/ghost.v2.bmp");
    EXPECT_EQ(o.m_nImageIndex, -1);
    EXPECT_EQ(o.m_nWidth, CGameObject::kPlaceholderSize);
    EXPECT_EQ(o.m_nHeight, CGameObject::kPlaceholderSize);
    EXPECT_EQ(std::make_tuple(o.m_cType, o.m_nSubtype, o.m_nFlag), std::make_tuple('k', 1, 1));
}

// Placing from the palette: the fields the picture's path gives, and the picture itself.
TEST_F(ObjectPictures, NewObjectsOfPalettePictures)
{
    const struct {
        const char* pPath;
        char cType;
        int nSubtype;
        int nFlag;
    } rows[] = {
        {"images/game/background_objects/landing_pad.bmp", 'b', 50, 0},
        {"images/game/background_objects/platform.bmp", 'b', 30, 1},
        {"images/game/goodies/goodie_extra_life.bmp", 'g', 22, 1},
        {"images/game/enemies/radar/radar000.bmp", 'e', 3000, 1},
        {"images/game/rusty_door.bmp", 'd', -1, 2},
        {"images/game/key_c.bmp", 'k', 3, 1},
        {"images/game/hyperspace_gate.bmp", 'h', -1, 1},
        {"images/game/launcher.bmp", 'l', 1, 1},
    };
    CObjectPictures pictures(m_store);
    for (const auto& r : rows) {
        const int k = m_store.FindImage(r.pPath);
        ASSERT_GE(k, 0) << r.pPath;
        const CGameObject o = pictures.NewObject(k);
        EXPECT_EQ(std::make_tuple(o.m_cType, o.m_nSubtype, o.m_nFlag), std::make_tuple(r.cType, r.nSubtype, r.nFlag))
            << r.pPath;
        EXPECT_EQ(o.m_strImagePath, r.pPath);
        EXPECT_EQ(o.m_nImageIndex, k);
        EXPECT_EQ(o.m_nWidth, m_store.GetImageWidth(k));
        EXPECT_EQ(o.m_nHeight, m_store.GetImageHeight(k));
    }
}
