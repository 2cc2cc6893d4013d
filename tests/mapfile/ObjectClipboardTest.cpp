// The clipboard's two forms of copied objects, and what the editor takes from other programs.
#include "mapfile/CMapFormat.h"
#include "mapfile/CMapReadReport.h"
#include "mapfile/CObjectClipboard.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "model/CObjectPlacement.h"
#include "support/CLoadedPictureSet.h"
#include "support/CTestObjects.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

std::vector<const CGameObject*> Pointers(const std::vector<CGameObject>& objects)
{
    std::vector<const CGameObject*> pointers;
    for (const CGameObject& o : objects)
        pointers.push_back(&o);
    return pointers;
}

class ObjectClipboard : public CLoadedPictureSet {
protected:
    CGameObject Object(char cType, int nSubtype, int nTile, int x, int yInTile, int nFlag,
                       const std::string& path) const
    {
        return CTestObjects::Pictured(m_store, cType, nSubtype, nTile, x, yInTile, nFlag, path);
    }
    static auto Fields(const CGameObject& o)
    {
        return std::tuple(o.m_cType, o.m_nSubtype, o.m_nTile, o.m_nX, o.m_nY, o.m_nFlag, o.m_strImagePath.str(),
                          o.m_nImageIndex, o.m_nWidth, o.m_nHeight);
    }
};

} // namespace

TEST_F(ObjectClipboard, BothFormsGiveBackEveryField)
{
    const std::vector<CGameObject> objects = {
        Object('k', 2, 0, 100, 50, 1, "images/game/key_b.bmp"),
        Object('d', 0, 7, 0, 0, 3, "images/game/alien_door.bmp"),
        // Extremes of the numbers, and a picture the set does not have.
        Object('e', 999, 40000, -2147483647, 359, -5, "images/game/enemies/ghost/ghost.v2.bmp"),
        Object('E', 3, 2, 799, -20, 0, "images/game/enemies/odd dir/naïve \t name.bmp"),
    };
    std::vector<CGameObject> back;
    std::string error;
    ASSERT_TRUE(
        CObjectClipboard::DecodePrivate(CObjectClipboard::EncodePrivate(Pointers(objects)), m_store, back, error))
        << error;
    ASSERT_EQ(back.size(), objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(Fields(back[i]), Fields(objects[i])) << i;

    // The text is the map file's own lines, tile by tile from the top.
    const QByteArray text = CObjectClipboard::EncodeText(Pointers(objects));
    EXPECT_EQ(text, "\r\n1\r\nk.2.100.50.1\r\n#\r\n\r\n"
                    "\r\n3\r\nE.3.799.-20.0\r\n#\r\n\r\n"
                    "\r\n8\r\nd.0.0.0.3\r\n#\r\n\r\n"
                    "\r\n40001\r\ne.999.-2147483647.359.-5\r\n#\r\n\r\n");
    ASSERT_TRUE(CObjectClipboard::DecodeText(text, m_store, back, error)) << error;
    ASSERT_EQ(back.size(), 4u);
    // Tile order, and each picture as the reader finds it from the type and subtype.
    EXPECT_EQ(Fields(back[0]), Fields(objects[0]));
    EXPECT_EQ(Fields(back[2]), Fields(objects[1]));
    EXPECT_EQ(std::tuple(back[3].m_nTile, back[3].m_nX, back[3].m_nY, back[3].m_nImageIndex),
              std::tuple(40000, -2147483647, 40000 * 360 + 359, -1));
}

TEST_F(ObjectClipboard, TextFromAMapFileOrTypedPastes)
{
    struct SRow {
        const char* pText;
        size_t nObjects;
        int nFirstTile;
    } rows[] = {
        {"k.1.10.20.1", 1, 0},                                     // one line, no header, no line end
        {"k.1.10.20.1\ne.3.5.5.0\n", 2, 0},                        // LF only
        {"\r\n5\r\nk.1.10.20.1\r\n#\r\n\r\n\r\n6\r\n#\r\n", 1, 4}, // a piece of a map file
        {"  12 \n  h.1.0.0.0  \n", 1, 11},                         // stray blanks
    };
    for (const SRow& r : rows) {
        std::vector<CGameObject> objects;
        std::string error;
        ASSERT_TRUE(CObjectClipboard::DecodeText(r.pText, m_store, objects, error)) << r.pText << ": " << error;
        EXPECT_EQ(objects.size(), r.nObjects) << r.pText;
        EXPECT_EQ(objects[0].m_nTile, r.nFirstTile) << r.pText;
    }
}

// Before, a number too large to keep refused the paste while a type letter no picture has was
// pasted; the map reader takes both. Each line pastes exactly as the reader reads it in a file.
TEST_F(ObjectClipboard, OddLinesPasteAsTheMapReaderReadsThem)
{
    for (const char* pLine : {"z.1.100.100.1", "k.1.10.20.99999999999", "k.-99999999999.10.20.1",
                              "e.3.99999999999999999999.359.1", "g.2.10.2147483647.0", "d.0.5.5.-7"}) {
        std::vector<CGameObject> pasted;
        std::string error;
        ASSERT_TRUE(CObjectClipboard::DecodeText(pLine, m_store, pasted, error)) << pLine << ": " << error;
        ASSERT_EQ(pasted.size(), 1u) << pLine;
        const QByteArray file =
            QByteArray("\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nm.wav\r\n1\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n"
                       "\r\n\r\n1\r\n") +
            pLine + "\r\n#\r\n";
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        CGameMap map;
        CMapReadReport report;
        ASSERT_TRUE(CMapUtility().ReadMap(map, buffer, "images/game/", m_store, report)) << report.ErrorString();
        ASSERT_EQ(map.m_vecTiles[0].size(), 1u) << pLine;
        EXPECT_EQ(Fields(pasted[0]), Fields(map.m_vecTiles[0][0])) << pLine;
    }
}

TEST_F(ObjectClipboard, JunkBinaryAndOversizedInputChangeNothingAndSayWhy)
{
    const QByteArray huge(CMapFormat::kMaxFileSize + 1, 'k');
    struct SRow {
        QByteArray text;
        const char* pWhy;
    } rows[] = {
        {"", "holds no object line"},
        {"\r\n1\r\n#\r\n", "holds no object line"},
        {"Dear designer,\nk.1.10.20.1\n", "line 1 is neither an object line nor a tile number"},
        {"k.1.10.20.1\nk.1.10.20\n", "line 2 is neither"},
        {"k.1.10.20.1\n#.1.10.20.1\n", "line 2 is neither"},              // no type letter a file reads back
        {"0\nk.1.10.20.1\n", "line 1 is neither"},                        // tiles count from 1
        {"5965233\nk.1.10.20.1\n", "line 1 is neither"},                  // beyond a map's height
        {QByteArray("k.1.10.20.1\n\0\x01\xff", 15), "line 2 is neither"}, // binary
        {"k.1.10.20.1\n" + QByteArray(300, '7') + "\n", "line 2 is longer than a map file's line may be"},
        {huge, "larger than a map file may be"},
    };
    for (const SRow& r : rows) {
        std::vector<CGameObject> objects;
        std::string error;
        EXPECT_FALSE(CObjectClipboard::DecodeText(r.text, m_store, objects, error)) << r.pWhy;
        EXPECT_TRUE(objects.empty()) << r.pWhy;
        EXPECT_NE(error.find(r.pWhy), std::string::npos) << error;
    }
    // The private form, damaged in every way the bytes allow: cut at each length, and junk.
    const std::vector<CGameObject> two = {Object('k', 2, 0, 100, 50, 1, "images/game/key_b.bmp"),
                                          Object('h', 1, 3, 1, 2, 0, "images/game/hyperspace_gate.bmp")};
    const QByteArray good = CObjectClipboard::EncodePrivate(Pointers(two));
    for (qsizetype n = 0; n < good.size(); ++n) {
        std::vector<CGameObject> objects;
        std::string error;
        EXPECT_FALSE(CObjectClipboard::DecodePrivate(good.left(n), m_store, objects, error)) << n;
        EXPECT_TRUE(objects.empty()) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    QByteArray badType = good;
    // After the header, the two paths and the first record's five numbers: its type letter.
    badType[16 + 4 + 21 + 4 + 31 + 20] = '.';
    ASSERT_EQ(std::string_view(good.constData() + 16 + 4, 21), "images/game/key_b.bmp");
    std::vector<CGameObject> objects;
    std::string error;
    EXPECT_FALSE(CObjectClipboard::DecodePrivate(badType, m_store, objects, error));
    // Any letter a map file reads back, though, as Copy takes it from a map.
    ASSERT_TRUE(CObjectClipboard::DecodeText("x.1.100.100.0", m_store, objects, error)) << error;
    EXPECT_EQ(objects[0].m_cType, 'x');
    EXPECT_FALSE(CObjectClipboard::DecodePrivate("not objects at all", m_store, objects, error));
}

TEST(ObjectPlacement, CopiesLandWhereTheyAreSentKeepingTheirLayout)
{
    const auto object = [](int nTile, int x, int y) {
        CGameObject o;
        o.m_nTile = nTile;
        o.m_nX = x;
        o.m_nY = y;
        o.m_nWidth = o.m_nHeight = 20;
        return o;
    };
    // A wave copied near the top of the map, sent forty tiles down.
    const std::vector<CGameObject> wave = {object(0, 100, 50), object(0, 140, 90), object(1, 120, 370)};
    int nLeftOut = -1;
    std::vector<CGameObject> placed = CObjectPlacement::MovedTo(wave, QPoint(300, 40 * 360 + 100), 50, &nLeftOut);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(nLeftOut, 0);
    EXPECT_EQ(std::tuple(placed[0].m_nTile, placed[0].m_nX, placed[0].m_nY), std::tuple(40, 300, 14500));
    EXPECT_EQ(std::tuple(placed[1].m_nTile, placed[1].m_nX, placed[1].m_nY), std::tuple(40, 340, 14540));
    EXPECT_EQ(std::tuple(placed[2].m_nTile, placed[2].m_nX, placed[2].m_nY), std::tuple(41, 320, 14820));

    // At the right edge and the last tile: pulled inside, and what falls off the map is left out.
    placed = CObjectPlacement::MovedTo(wave, QPoint(790, 49 * 360 + 340), 50, &nLeftOut);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(nLeftOut, 2);
    EXPECT_EQ(std::tuple(placed[0].m_nTile, placed[0].m_nX, placed[0].m_nY), std::tuple(49, 780, 49 * 360 + 340));

    placed = CObjectPlacement::InPlace(wave, 1, &nLeftOut);
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_EQ(nLeftOut, 1);

    // Duplicates stay in their originals' tiles.
    placed = CObjectPlacement::Offset({object(0, 790, 350)}, QPoint(20, 20));
    EXPECT_EQ(std::tuple(placed[0].m_nTile, placed[0].m_nX, placed[0].m_nY), std::tuple(0, 780, 340));
}
