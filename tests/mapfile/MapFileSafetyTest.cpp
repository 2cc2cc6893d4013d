// Saving and reading when the system fails or the path is not a map file: every failure is made
// to happen for real, and the old file must survive each one byte for byte.
#include "catalogue/CImageStore.h"
#include "mapfile/CMapReadReport.h"
#include "model/CGameMap.h"
#include "model/CMapUtility.h"
#include "support/CFileSizeLimit.h"
#include "support/CSmallTmpfs.h"
#include "support/CTestPictureSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A complete map with no tiles, as its "0" says. Its first line differs from the "New mission" of
// MapWith, so a byte comparison shows at once which of the two maps the file holds.
const QByteArray kOldMap =
    "Old mission\r\nEND_MISSION_INFO\r\nnebula.bmp\r\nmusic1.wav\r\n0\r\n\r\nfalse\r\n-1\r\n-1\r\n-1\r\n"
    "\r\n";

// A map whose text is about nObjects * 14 bytes.
CGameMap MapWith(int nObjects)
{
    // An object comes out as a line such as "e.3.100.20.1" and its line end, 14 bytes in all; two
    // thousand of them make about 28000 bytes.
    CGameMap map;
    map.m_strBackgroundName = "nebula.bmp";
    map.m_vecMissionInfo = {"New mission"};
    map.SetTileCount(2);
    for (int i = 0; i < nObjects; ++i) {
        CGameObject o;
        o.m_nTile = i % 2;
        o.m_cType = 'e';
        o.m_nSubtype = 3;
        o.m_nX = i % 700;
        // The model counts y from the top of the whole map, while the file counts it from the
        // object's own tile. Without the tile's share, objects of tile 1 would be written with a
        // negative y instead of 20.
        o.m_nY = o.m_nTile * CGameMap::kTileHeight + 20;
        o.m_nFlag = 1;
        // The index is valid only because SetTileCount(2) has already sized m_vecTiles.
        map.m_vecTiles[static_cast<size_t>(o.m_nTile)].push_back(o);
    }
    return map;
}

QByteArray MapBytes(const CGameMap& map)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, so they do not compile in
    // a function that returns one.
    EXPECT_TRUE(CMapUtility().WriteMap(map, buffer));
    return buffer.data();
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // The marker text makes a file that has vanished differ from an empty one, and shows up
    // readably in a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<cannot be read>");
}

void WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A failed ASSERT leaves this helper only; the calling test goes on with its next statement.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

QStringList FilesIn(const QString& folder)
{
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // noticed. The order by name lets callers compare with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(SaveFailures, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    // Small maps were the ones that failed silently: their text fitted the write buffer, and the
    // error came only at its flush.
    for (int nObjects : {1, 100, 2000}) {
        // Each size gets a file system of its own, so no pass starts from what the one before
        // left.
        CSmallTmpfs fs(64);
        if (!fs.IsMounted())
            GTEST_SKIP() << fs.Why();
        ASSERT_TRUE(fs.WriteFile("level.txt", kOldMap));
        // The old map has to be in place before this call, since afterwards there is no room to
        // write it.
        fs.Fill();
        std::string error;
        EXPECT_FALSE(CMapUtility().WriteMap(MapWith(nObjects), fs.Path("level.txt").toStdString(), &error)) << nObjects;
        EXPECT_EQ(error, "No space left on device") << nObjects;
        EXPECT_EQ(FileBytes(fs.Path("level.txt")), kOldMap) << nObjects;
        // The exact list also proves that the failed save left no temporary file beside the old
        // one.
        EXPECT_EQ(fs.Entries(), QStringList({"filler", "level.txt"})) << nObjects;
    }
}

TEST(SaveFailures, ASaveThatFitsAfterAllReplacesTheFile)
{
    CSmallTmpfs fs(64);
    if (!fs.IsMounted())
        GTEST_SKIP() << fs.Why();
    ASSERT_TRUE(fs.WriteFile("level.txt", kOldMap));
    const CGameMap map = MapWith(100);
    std::string error;
    ASSERT_TRUE(CMapUtility().WriteMap(map, fs.Path("level.txt").toStdString(), &error)) << error;
    // The expected bytes come from the writer's device overload, so this also holds both ways of
    // writing to the same output.
    EXPECT_EQ(FileBytes(fs.Path("level.txt")), MapBytes(map));
    EXPECT_EQ(fs.Entries(), QStringList({"level.txt"}));
}

TEST(SaveFailures, AFileSizeLimitAtAnyByteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("level.txt");
    WriteFile(path, kOldMap);
    const CGameMap map = MapWith(20);
    const qsizetype nSize = MapBytes(map).size();
    // The limits run from 0 to one byte less than the text, so the save is cut short in every
    // pass; a limit of nSize would let it fit.
    for (qsizetype n = 0; n < nSize; ++n) {
        std::string error;
        {
            // The inner block keeps the limit to the save alone, while the error text is declared
            // outside it and outlives it.
            CFileSizeLimit limit(static_cast<rlim_t>(n));
            EXPECT_FALSE(CMapUtility().WriteMap(map, path.toStdString(), &error)) << "limit " << n;
        }
        EXPECT_EQ(error, "File too large") << "limit " << n;
        // The old file is written once, before the loop. If one limit damaged it, all later passes
        // would fail as well, so the test stops here.
        ASSERT_EQ(FileBytes(path), kOldMap) << "limit " << n;
        ASSERT_EQ(FilesIn(dir.path()), QStringList({"level.txt"})) << "limit " << n;
    }
}

// Takes nAccept bytes, at most nPiece a call, then fails as a full disk does.
class CFailingDevice : public QIODevice {
public:
    CFailingDevice(qint64 nAccept, qint64 nPiece) : m_nAccept(nAccept), m_nPiece(nPiece) {}
    QByteArray m_data;

protected:
    // QIODevice leaves this function pure virtual, so it must exist even though the device is
    // opened for writing only.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* p, qint64 n) override
    {
        // With nAccept 10 and nPiece 7, a long text is taken as 7 bytes, then 3, and the next call
        // finds 0 left and fails.
        const qint64 nTake = std::min({n, m_nPiece, m_nAccept - m_data.size()});
        if (nTake <= 0) {
            // The test expects exactly this text back from WriteMap, so the device's own reason
            // must reach the caller.
            setErrorString("No space left on device");
            return -1;
        }
        m_data.append(p, nTake);
        return nTake;
    }

private:
    qint64 m_nAccept;
    qint64 m_nPiece;
};

TEST(SaveFailures, ADeviceThatFailsAfterAnyByteIsReported)
{
    const CGameMap map = MapWith(10);
    const QByteArray text = MapBytes(map);
    for (qint64 n = 0; n < text.size(); ++n) {
        CFailingDevice device(n, 7);
        device.open(QIODevice::WriteOnly);
        std::string error;
        EXPECT_FALSE(CMapUtility().WriteMap(map, device, &error)) << n;
        EXPECT_EQ(error, "No space left on device") << n;
    }
    // Short writes are not failures: the writer goes on with the rest.
    CFailingDevice roomy(text.size(), 7);
    // The device has room for exactly the text's length, so one byte too many would fail here,
    // just as one byte less of room does above.
    roomy.open(QIODevice::WriteOnly);
    EXPECT_TRUE(CMapUtility().WriteMap(map, roomy));
    EXPECT_EQ(roomy.m_data, text);
}

// pName picks the branch in the test body and becomes the test's name; pKind is the wording
// expected in the error.
struct SNotAFile {
    const char* pName;
    const char* pKind;
};

// A socket bound at path, or -1.
int BoundSocket(const std::string& path)
{
    sockaddr_un addr{};
    // Equal length is refused too, which leaves a byte of the zeroed sun_path to end the name.
    if (path.size() >= sizeof addr.sun_path)
        return -1;
    const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    addr.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), addr.sun_path);
    if (nSocket >= 0 && ::bind(nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(nSocket);
        return -1;
    }
    // The caller closes the descriptor. If socket() itself failed, this is the -1 it returned, as
    // the bind was skipped.
    return nSocket;
}

class ReadOnlyFiles : public testing::TestWithParam<SNotAFile> {};

// Each of these used to block or read without end.
TEST_P(ReadOnlyFiles, OtherKindsAreRefusedAtOnce)
{
    QTemporaryDir dir;
    const std::string kind = GetParam().pName;
    std::string path = dir.filePath("map.txt").toStdString();
    int nSocket = -1;
    if (kind == "fifo") {
        // Opening a FIFO for reading normally waits for a writer, and this one has none.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (kind == "device") {
        path = "/dev/zero";
    } else if (kind == "folder") {
        path = dir.path().toStdString();
    } else if (kind == "socket") {
        nSocket = BoundSocket(path);
        ASSERT_GE(nSocket, 0);
    }
    CGameMap map;
    CMapReadReport report;
    // EXPECT lets the test go on after a failure, so the socket is still closed below.
    EXPECT_FALSE(CMapUtility().ReadMap(map, path, "images/game/", CImageStore(), report));
    EXPECT_EQ(report.ErrorString(), std::string("it is ") + GetParam().pKind + ", not a map file");
    if (nSocket >= 0)
        ::close(nSocket);
}

// gtest builds the test names from pName, so the names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyFiles,
                         testing::Values(SNotAFile{"fifo", "a FIFO (named pipe)"},
                                         SNotAFile{"device", "a character device"}, SNotAFile{"socket", "a socket"},
                                         SNotAFile{"folder", "a folder"}),
                         [](const testing::TestParamInfo<SNotAFile>& info) { return info.param.pName; });

// Saving renamed a new file over whatever the name held: a FIFO or a socket became a plain file (as
// root, /dev/null too), and the reader at the other end never saw the map. Such a name is refused
// and left as it was.
TEST(SaveFailures, AFifoOrASocketIsNotSavedOver)
{
    for (const char* pKind : {"fifo", "socket"}) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("map.txt").toStdString();
        int nSocket = -1;
        if (std::string(pKind) == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else {
            nSocket = BoundSocket(path);
            ASSERT_GE(nSocket, 0);
        }
        std::string error;
        EXPECT_FALSE(CMapUtility().WriteMap(MapWith(1), path, &error)) << pKind;
        EXPECT_EQ(error, std::string("it is ") + (nSocket >= 0 ? "a socket" : "a FIFO (named pipe)") +
                             ", not a file a map can be saved over");
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The name must still lead to something other than a regular file, which a save by
        // renaming would have put there.
        EXPECT_FALSE(S_ISREG(st.st_mode)) << pKind;
        if (nSocket >= 0)
            ::close(nSocket);
    }
}

// Endless, like a pipe from /dev/zero.
class CEndlessDevice : public QIODevice {
public:
    // A sequential device has no length to ask for beforehand, so the reader can find the excess
    // only by counting what arrives.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* p, qint64 n) override
    {
        // Each request is met in full and the end is never signalled, so only the reader's own
        // limit can stop it.
        std::fill(p, p + n, 'x');
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(ReadLimits, AnEndlessDeviceIsCutOffAtTheLimit)
{
    CEndlessDevice device;
    device.open(QIODevice::ReadOnly);
    CGameMap map;
    CMapReadReport report;
    EXPECT_FALSE(CMapUtility().ReadMap(map, device, "images/game/", CImageStore(), report));
    // The limit is 256 * 1024 * 1024 bytes.
    EXPECT_EQ(report.ErrorString(), "the file is too large to be a map (more than 268435456 bytes)");
}

} // namespace
