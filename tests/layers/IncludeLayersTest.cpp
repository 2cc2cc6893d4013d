// The layers of docs/architecture.md, over every include of src/: each layer includes from itself
// and the layers below it only. The core's libraries see only the folders they link, so that an
// include upwards fails to build there; this test covers the widget layers, which share one
// library, and any include a build would let through ("../", a folder of its own).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each layer and the layers it may include from, lowest first.
const std::map<std::string, std::set<std::string>>& MayInclude()
{
    static const std::map<std::string, std::set<std::string>> table = [] {
        const std::set<std::string> core = {"model", "catalogue", "mapfile", "rules", "render"};
        std::map<std::string, std::set<std::string>> t = {
            {"model", {}},
            {"catalogue", {"model"}},
            {"mapfile", {"model", "catalogue"}},
            {"rules", {"model", "catalogue", "mapfile"}},
            {"render", {"model", "catalogue"}},
            {"document", {"model", "catalogue", "mapfile", "rules"}},
            {"resources", {}},
        };
        // The widget layers: each above the whole core, the document and the ones before it here.
        std::set<std::string> below = core;
        below.insert({"document", "resources"});
        for (const char* p : {"dialogs", "view", "docks", "app"}) {
            t[p] = below;
            below.insert(p);
        }
        // Docks know documents, never a view: the overview asks its document for the view's sight.
        t["docks"].erase("view");
        return t;
    }();
    return table;
}

// The layer of a file, by its path under src/: its folder, but for the map's drawing, which lives
// beside the view it serves.
std::string LayerOf(const fs::path& relative)
{
    const std::string stem = relative.stem().string();
    const std::string folder = relative.has_parent_path() ? relative.begin()->string() : std::string();
    if (folder == "view" && (stem == "CMapRenderer" || stem == "CLabelCache"))
        return "render";
    return folder;
}

class CIncludeLayers {
public:
    explicit CIncludeLayers(fs::path src) : m_src(fs::weakly_canonical(std::move(src))) {}

    // The path of an include line, "#include <PATH>" or "#include \"PATH\"", spaces allowed
    // around the '#'. (std::regex is not used: GCC 12 warns inside it under the sanitizers.)
    static bool ParseInclude(std::string_view line, std::string& path, bool& bQuoted)
    {
        const auto skipSpaces = [&line] {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
        };
        skipSpaces();
        if (!line.starts_with('#'))
            return false;
        line.remove_prefix(1);
        skipSpaces();
        if (!line.starts_with("include"))
            return false;
        line.remove_prefix(7);
        skipSpaces();
        if (line.empty() || (line.front() != '"' && line.front() != '<'))
            return false;
        bQuoted = line.front() == '"';
        const size_t nEnd = line.find(bQuoted ? '"' : '>', 1);
        if (nEnd == std::string_view::npos || nEnd == 1)
            return false;
        path = std::string(line.substr(1, nEnd - 1));
        return true;
    }

    // The problems of one file's text: "FILE:LINE: LAYER includes PATH of LAYER".
    std::vector<std::string> Check(const fs::path& relative, std::istream& text) const
    {
        std::vector<std::string> problems;
        const std::string layer = LayerOf(relative);
        const auto allowed = MayInclude().find(layer);
        if (allowed == MayInclude().end())
            return {relative.string() + ": in no layer; add its folder to the table and docs/architecture.md"};
        std::string line;
        for (int n = 1; std::getline(text, line); ++n) {
            std::string path;
            bool bQuoted = false;
            if (!ParseInclude(line, path, bQuoted))
                continue;
            const fs::path target = Resolve(relative, path, bQuoted);
            if (target.empty())
                continue;
            const std::string other = LayerOf(target);
            if (other != layer && !allowed->second.contains(other))
                problems.push_back(relative.string() + ":" + std::to_string(n) + ": " + layer + " includes " +
                                   target.string() + " of " + (other.empty() ? "no layer" : other));
        }
        return problems;
    }

    std::vector<std::string> CheckAll(int& nFiles) const
    {
        std::vector<std::string> problems;
        nFiles = 0;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(m_src)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp"))
                continue;
            ++nFiles;
            std::ifstream file(e.path());
            for (std::string& p : Check(fs::relative(e.path(), m_src), file))
                problems.push_back(std::move(p));
        }
        return problems;
    }

private:
    // The file of src/ an include names, relative to src/, or empty for one outside it (Qt, the
    // standard library, generated headers). Quotes look beside the including file first, as the
    // compiler does.
    fs::path Resolve(const fs::path& from, const std::string& name, bool bQuoted) const
    {
        std::vector<fs::path> candidates;
        if (bQuoted)
            candidates.push_back((m_src / from).parent_path() / name);
        candidates.push_back(m_src / name);
        for (const fs::path& c : candidates) {
            const fs::path normal = c.lexically_normal();
            const fs::path relative = normal.lexically_relative(m_src);
            if (fs::is_regular_file(normal) && !relative.empty() && *relative.begin() != "..")
                return relative;
        }
        return {};
    }

    fs::path m_src;
};

} // namespace

TEST(IncludeLayers, EveryIncludeOfSrcGoesDownTheLayers)
{
    int nFiles = 0;
    const std::vector<std::string> problems = CIncludeLayers(QUARVEX_SRC_DIR).CheckAll(nFiles);
    EXPECT_GT(nFiles, 100); // the tree was found
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "includes against docs/architecture.md's layers:" << all;
}

TEST(IncludeLayers, AnIncludeUpwardsOrSidewaysIsFound)
{
    const struct {
        const char* pFile;
        const char* pLine;
        bool bAllowed;
    } rows[] = {
        {"rules/CLevelIssues.cpp", "#include \"mapfile/CMapTextWriter.h\"", true},
        {"mapfile/CMapFileReader.cpp", "#include \"rules/CLevelRules.h\"", false},
        {"mapfile/CMapFileReader.cpp", "#include \"../rules/CLevelRules.h\"", false},
        {"mapfile/CMapFileReader.cpp", "  #  include <rules/CLevelRules.h>", false},
        {"mapfile/CMapFileReader.cpp", "#include \"CMapFormat.h\"", true},
        {"mapfile/CMapFileReader.cpp", "#include <QByteArray>", true},
        {"model/CGameMap.cpp", "#include \"catalogue/CImageStore.h\"", false},
        {"view/CMapRenderer.cpp", "#include \"CLabelCache.h\"", true},
        {"view/CMapRenderer.cpp", "#include \"CQuarvexEditorView.h\"", false},
        {"view/CMapRenderer.cpp", "#include \"mapfile/CMapFormat.h\"", false},
        {"view/CQuarvexEditorView.cpp", "#include \"view/CMapRenderer.h\"", true},
        {"document/CQuarvexEditorDoc.cpp", "#include \"view/CMapRenderer.h\"", false},
        {"document/CQuarvexEditorDoc.cpp", "#include \"dialogs/CMessageBox.h\"", false},
        {"docks/CIssuesDock.cpp", "#include \"rules/CLevelIssues.h\"", true},
        {"dialogs/CGoToTileDlg.cpp", "#include \"docks/CIssuesDock.h\"", false},
        {"docks/CIssuesDock.cpp", "#include \"app/CMainFrame.h\"", false},
        {"app/CMainFrame.cpp", "#include \"docks/CIssuesDock.h\"", true},
        {"newlayer/CThing.cpp", "#include \"model/CGameMap.h\"", false},
    };
    const CIncludeLayers layers(QUARVEX_SRC_DIR);
    for (const auto& r : rows) {
        std::istringstream text(std::string("// a line\n") + r.pLine + "\n");
        const std::vector<std::string> problems = layers.Check(r.pFile, text);
        EXPECT_EQ(problems.empty(), r.bAllowed) << r.pFile << ": " << r.pLine;
        if (!problems.empty() && r.pFile != std::string("newlayer/CThing.cpp")) {
            EXPECT_NE(problems[0].find(std::string(r.pFile) + ":2: "), std::string::npos) << problems[0];
        }
    }
}
