// The object line: one way to write, read and check it, for the file, the clipboard's text and the
// messages that name an object.
#include "catalogue/CImageStore.h"
#include "catalogue/CObjectPictures.h"
#include "mapfile/CMapTextWriter.h"
#include "mapfile/CObjectClipboard.h"
#include "mapfile/CObjectLine.h"
#include "mapfile/CObjectLineParser.h"
#include "model/CGameMap.h"
#include "support/CLoadedPictureSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

namespace {

CGameObject Object(char cType, int nSubtype, int nTile, int x, int y, int nFlag)
{
    CGameObject o;
    o.m_cType = cType;
    o.m_nSubtype = nSubtype;
    o.m_nTile = nTile;
    o.m_nX = x;
    o.m_nY = y;
    o.m_nFlag = nFlag;
    return o;
}

auto Fields(const CGameObject& o)
{
    return std::make_tuple(o.m_cType, o.m_nSubtype, o.m_nTile, o.m_nX, o.m_nY, o.m_nFlag);
}

} // namespace

// Every number at its limits, and a y that lies above or below its tile: the line reads back as
// the same object.
TEST(ObjectLine, WrittenLinesReadBackAsTheSameObject)
{
    const struct {
        CGameObject o;
        const char* pLine;
    } rows[] = {
        {Object('e', 3, 0, 120, 40, 1), "e.3.120.40.1"},
        {Object('D', 2, 2, 0, 2 * 360 + 359, 3), "D.2.0.359.3"},
        {Object('b', INT_MIN, 1, INT_MAX, 360 - 5, INT_MIN), "b.-2147483648.2147483647.-5.-2147483648"},
        {Object('k', -1, 3, -7, 3 * 360 + 1000, 0), "k.-1.-7.1000.0"},
        {Object('z', 0, CGameMap::kMaxTileCount - 1, 0, INT_MAX, 0), "z.0.0.487.0"},
        {Object('\xC4', 1, 0, 1, INT_MIN, 1), "\xC4.1.1.-2147483648.1"},
    };
    for (const auto& r : rows) {
        const std::string text = CObjectLine::Text(r.o);
        EXPECT_EQ(text, r.pLine);
        EXPECT_LE(text.size(), CObjectLine::kMaxLength);
        EXPECT_EQ(CObjectLine::Quoted(r.o), "\"" + text + "\"");
        EXPECT_TRUE(CObjectLine::IsWellFormed(text)) << text;
        EXPECT_EQ(Fields(CObjectLine::ParseFields(text, r.o.m_nTile)), Fields(r.o)) << text;
    }
    // The longest line there is fills the room to the byte.
    const CGameObject longest = Object('b', INT_MIN, 0, INT_MIN, INT_MIN, INT_MIN);
    EXPECT_EQ(CObjectLine::Text(longest).size(), CObjectLine::kMaxLength);
}

// What the clipboard's text takes as an object line, and which type letters read back.
TEST(ObjectLine, WellFormedLinesAndWritableLetters)
{
    const std::pair<const char*, bool> lines[] = {
        {"k.1.2.3.4", true},
        {"K.-1.-2.-3.-4", true},
        {"b.99999999999999.1.1.1", true}, // too large to keep, read as the nearest it can hold
        {"b.1.2.3", false},
        {"b.1.2.3.4.5", false},
        {"b.+1.2.3.4", false},
        {"b.1.2x.3.4", false},
        {"b..2.3.4", false},
        {"b.1.2.3.", false},
        {"bb.1.2.3.4", false},
        {"#.1.2.3.4", false},
        {"..1.2.3.4", false},
        {"12", false},
        {"", false},
    };
    for (auto [pLine, bWell] : lines) {
        EXPECT_EQ(CObjectLine::IsWellFormed(pLine), bWell) << pLine;
        // The one-pass reading of the common case agrees with the format's rules on every line.
        const CGameObject a = CObjectLine::ParseFields(pLine, 3);
        const CGameObject b = CObjectLine::ParseFieldsGeneral(pLine, 3);
        EXPECT_EQ(std::tie(a.m_cType, a.m_nSubtype, a.m_nX, a.m_nY, a.m_nFlag, a.m_nTile),
                  std::tie(b.m_cType, b.m_nSubtype, b.m_nX, b.m_nY, b.m_nFlag, b.m_nTile))
            << pLine;
    }
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool bExpected = !(c == 0 || ch == '.' || ch == '#' || ch == ' ' || (c >= '\t' && c <= '\r'));
        EXPECT_EQ(CObjectLine::IsWritableType(ch), bExpected) << c;
    }
}

// The file, the clipboard's text and the messages write each object's line the same way.
TEST(ObjectLine, FileClipboardAndMessagesAgree)
{
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    map.SetTileCount(3);
    std::vector<CGameObject> objects = {Object('e', 107, 0, 10, 20, 1), Object('d', 0, 2, -5, 2 * 360 + 400, 3),
                                        Object('h', 2, 2, INT_MAX, 2 * 360, -9)};
    std::vector<const CGameObject*> pointers;
    for (const CGameObject& o : objects) {
        map.m_vecTiles[static_cast<size_t>(o.m_nTile)].push_back(o);
        pointers.push_back(&o);
    }
    QByteArray text;
    std::string error;
    ASSERT_TRUE(CMapTextWriter().Format(map, text, error)) << error;
    const QByteArray copied = CObjectClipboard::EncodeText(pointers);
    for (const CGameObject& o : objects) {
        const QByteArray line = QByteArray::fromStdString("\r\n" + CObjectLine::Text(o) + "\r\n");
        EXPECT_TRUE(text.contains(line)) << CObjectLine::Text(o);
        EXPECT_TRUE(copied.contains(line)) << CObjectLine::Text(o);
    }
    // A letter no line can hold is named by its line.
    map.m_vecTiles[1].push_back(Object('#', 1, 1, 2, 360 + 3, 4));
    EXPECT_FALSE(CMapTextWriter().Format(map, text, error));
    EXPECT_EQ(error, "the object \"#.1.2.3.4\" in tile 1 has the type letter \"#\", which cannot be read back");
}

// An object placed from any picture of the palette reads back from its line with that picture:
// the kinds give placed objects the fields that name their pictures.
using PlacedObjects = CLoadedPictureSet;
TEST_F(PlacedObjects, EveryPaletteObjectReadsBackWithItsPicture)
{
    ASSERT_GT(m_store.GetCount(), 200);
    CObjectPictures pictures(m_store);
    CObjectLineParser parser(m_store);
    for (int k = 0; k < m_store.GetCount(); ++k) {
        CGameObject o = pictures.NewObject(k);
        o.m_nTile = 4;
        o.m_nX = 100;
        o.m_nY = 4 * 360 + 50;
        EXPECT_EQ(o.m_nImageIndex, k);
        const CGameObject back = parser.Parse(CObjectLine::Text(o), 4);
        EXPECT_EQ(Fields(back), Fields(o)) << o.m_strImagePath;
        EXPECT_EQ(back.m_nImageIndex, k) << o.m_strImagePath;
        EXPECT_EQ(back.m_strImagePath, o.m_strImagePath);
        EXPECT_EQ(std::tie(back.m_nWidth, back.m_nHeight), std::tie(o.m_nWidth, o.m_nHeight));
    }
}
