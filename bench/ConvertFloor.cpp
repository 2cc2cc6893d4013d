// The floor of `quarvex-map convert IN OUT`: the least work any program must do for the same file
// OUT. It reads the whole map, parses the mission lines, the header and every object line, formats
// the map again as convert writes it and puts it in place of OUT as convert does. It trusts its
// input to be well formed (tile blocks in order, plain numbers): it is a floor, not a reader.
// Plain C++ and POSIX: nothing a process must load is loaded.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct SObject {
    char cType;
    int nSubtype, nX, nY, nFlag;
};

struct SMap {
    std::vector<std::string_view> mission;
    std::string_view background, flag;
    int nTiles = 0, nCodeC = 0, nCodeB = 0, nCodeA = 0;
    std::vector<SObject> objects;
    std::vector<size_t> tileEnds; // tile t's objects end at tileEnds[t]
};

bool IsSpace(char c)
{
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= 4;
}

class CWords {
public:
    CWords(const char* p, const char* end) : m_p(p), m_end(end) {}
    std::string_view Line()
    {
        const char* const start = m_p;
        const char* nl = static_cast<const char*>(std::memchr(m_p, '\n', static_cast<size_t>(m_end - m_p)));
        m_p = nl + 1;
        return std::string_view(start, static_cast<size_t>(nl - start - (nl > start && nl[-1] == '\r')));
    }
    std::string_view Word()
    {
        while (m_p < m_end && IsSpace(*m_p))
            ++m_p;
        const char* const start = m_p;
        while (m_p < m_end && !IsSpace(*m_p))
            ++m_p;
        return std::string_view(start, static_cast<size_t>(m_p - start));
    }
    int Number()
    {
        const std::string_view w = Word();
        int n = 0;
        std::from_chars(w.data(), w.data() + w.size(), n);
        return n;
    }

private:
    const char* m_p;
    const char* m_end;
};

void Parse(const char* p, const char* end, SMap& map)
{
    CWords words(p, end);
    for (std::string_view line = words.Line(); line != "END_MISSION_INFO"; line = words.Line())
        map.mission.push_back(line);
    map.background = words.Word();
    words.Word(); // the music, which convert writes as the one the game plays
    map.nTiles = words.Number();
    map.flag = words.Word();
    map.nCodeC = words.Number();
    map.nCodeB = words.Number();
    map.nCodeA = words.Number();
    map.objects.reserve(static_cast<size_t>(end - p) / 16);
    for (int t = 0; t < map.nTiles; ++t) {
        words.Word(); // the tile's number
        for (std::string_view w = words.Word(); w[0] != '#'; w = words.Word()) {
            const char* q = w.data() + 2;
            const char* const qEnd = w.data() + w.size();
            SObject o{w[0], 0, 0, 0, 0};
            for (int* pField : {&o.nSubtype, &o.nX, &o.nY, &o.nFlag})
                q = std::from_chars(q, qEnd, *pField).ptr + 1;
            map.objects.push_back(o);
        }
        map.tileEnds.push_back(map.objects.size());
    }
}

// Into a buffer made once for the longest text these objects can make, never filled beforehand.
size_t Format(const SMap& map, std::unique_ptr<char[]>& out)
{
    size_t nMission = 0;
    for (std::string_view line : map.mission)
        nMission += line.size() + 2;
    out.reset(new char[nMission + map.background.size() + 128 + map.objects.size() * 51 +
                       static_cast<size_t>(map.nTiles) * 20]);
    char* p = out.get();
    const auto text = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    const auto line = [&p, &text](std::string_view s) {
        text(s);
        text("\r\n");
    };
    const auto number = [&p](int n) { p = std::to_chars(p, p + 11, n).ptr; };
    const auto numberLine = [&p, &number, &text](int n) {
        number(n);
        text("\r\n");
    };
    for (std::string_view s : map.mission)
        line(s);
    line("END_MISSION_INFO");
    line(map.background);
    line("music1.wav");
    numberLine(map.nTiles);
    line("");
    line(map.flag == "true" ? "true" : "false");
    numberLine(map.nCodeC);
    numberLine(map.nCodeB);
    numberLine(map.nCodeA);
    line("");
    size_t i = 0;
    for (int t = 0; t < map.nTiles; ++t) {
        text("\r\n");
        numberLine(t + 1);
        for (; i < map.tileEnds[static_cast<size_t>(t)]; ++i) {
            const SObject& o = map.objects[i];
            *p++ = o.cType;
            for (int n : {o.nSubtype, o.nX, o.nY, o.nFlag}) {
                *p++ = '.';
                number(n);
            }
            text("\r\n");
        }
        text("#\r\n\r\n");
    }
    return static_cast<size_t>(p - out.get());
}

bool ReadAll(const char* pPath, std::unique_ptr<char[]>& data, size_t& nSize)
{
    const int fd = ::open(pPath, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return false;
    nSize = static_cast<size_t>(st.st_size);
    data.reset(new char[nSize]);
    size_t nDone = 0;
    for (ssize_t n = 1; nDone < nSize && n > 0; nDone += static_cast<size_t>(n))
        n = ::read(fd, data.get() + nDone, nSize - nDone);
    return ::close(fd) == 0 && nDone == nSize;
}

// As convert replaces OUT: the new text beside it, synced, renamed over it, and the folder synced,
// which is what makes the rename itself survive a power cut. Convert promises that OUT is then
// either the old file or the whole new one, on the disk: no less durability than that, and no more.
bool Replace(const std::string& strPath, const char* p, size_t n)
{
    const std::string temp = strPath + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool bOk = true;
    for (ssize_t nDone = 0; bOk && n > 0; p += nDone, n -= static_cast<size_t>(nDone))
        bOk = (nDone = ::write(fd, p, n)) > 0;
    bOk = bOk && ::fsync(fd) == 0;
    bOk = ::close(fd) == 0 && bOk && ::rename(temp.c_str(), strPath.c_str()) == 0;
    const size_t nSlash = strPath.rfind('/');
    const std::string folder = nSlash == std::string::npos ? "." : strPath.substr(0, nSlash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return bOk && dirFd >= 0 && ::fsync(dirFd) == 0 && ::close(dirFd) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarvex_convert_floor IN OUT\n");
        return 2;
    }
    std::unique_ptr<char[]> in;
    size_t nIn = 0;
    if (!ReadAll(argv[1], in, nIn)) {
        std::fprintf(stderr, "quarvex_convert_floor: %s cannot be read\n", argv[1]);
        return 1;
    }
    SMap map;
    Parse(in.get(), in.get() + nIn, map);
    std::unique_ptr<char[]> out;
    const size_t nOut = Format(map, out);
    if (!Replace(argv[2], out.get(), nOut)) {
        std::fprintf(stderr, "quarvex_convert_floor: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
