// The folders depend on one another in one direction only: a file may
// include headers of its own folder, of the other folders of its module, and
// of folders below it; a module's CMake target may link only modules below
// it. The order is declared once, as the picture in docs/ARCHITECTURE.md
// (the block after the "folder-order" marker, highest first), and read here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FolderOrder {
    std::map<std::string, int> rank;    // folder -> height (0 = lowest)
    std::map<std::string, int> module;  // folder -> module index (one line = one module)
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of the fenced block after the marker, highest module first; each
// line names one module's folders (paths with a slash, or the top folders
// "app" and "engine"), separated by spaces; other words are comments.
bool ParseOrder(const std::string& doc, FolderOrder& out, std::string& error) {
    size_t marker = doc.find("<!-- folder-order -->");
    if (marker == std::string::npos) {
        error = "no <!-- folder-order --> marker";
        return false;
    }
    size_t open = doc.find("```", marker);
    size_t start = doc.find('\n', open);
    size_t close = doc.find("```", start);
    if (open == std::string::npos || start == std::string::npos || close == std::string::npos) {
        error = "no fenced block after the folder-order marker";
        return false;
    }
    std::istringstream lines(doc.substr(start + 1, close - start - 1));
    std::vector<std::vector<std::string>> modules;
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('('));
        std::istringstream words(line);
        std::vector<std::string> folders;
        for (std::string w; words >> w;)
            if (w.find('/') != std::string::npos || w == "app" || w == "engine") folders.push_back(w);
        if (!folders.empty()) modules.push_back(folders);
    }
    int height = static_cast<int>(modules.size());
    for (size_t m = 0; m < modules.size(); ++m)
        for (const std::string& f : modules[m]) {
            if (out.rank.count(f)) {
                error = f + " appears twice";
                return false;
            }
            out.rank[f] = height - 1 - static_cast<int>(m);
            out.module[f] = static_cast<int>(m);
        }
    return !out.rank.empty();
}

std::string FolderOf(const fs::path& root, const fs::path& file) {
    return fs::relative(file.parent_path(), root).generic_string();
}

bool IsSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Every way the tree breaks the order, one line each.
std::vector<std::string> Violations(const fs::path& root, const FolderOrder& order) {
    std::vector<std::string> out;
    auto above = [&](const std::string& from, const std::string& to) {
        return order.module.at(to) != order.module.at(from) && order.rank.at(to) > order.rank.at(from);
    };
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+(?:/[A-Za-z_0-9]+)*)/[^/"]+")");
    std::map<std::string, std::string> targetFolder;  // CMake target -> folder
    std::vector<fs::path> cmakeFiles;
    for (const char* top : {"engine", "game", "tools", "app"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            if (!e.is_regular_file()) continue;
            const fs::path& p = e.path();
            std::string folder = FolderOf(root, p);
            if (p.filename() == "CMakeLists.txt") {
                cmakeFiles.push_back(p);
                continue;
            }
            if (!IsSource(p)) continue;
            if (!order.rank.count(folder)) {
                out.push_back(folder + " (of " + p.filename().string() + ") is not in the folder order");
                continue;
            }
            std::istringstream lines(ReadFile(p));
            for (std::string line; std::getline(lines, line);) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string to = m[1];
                if (!order.rank.count(to)) continue;  // a library's header, or a file next to it
                if (above(folder, to))
                    out.push_back(fs::relative(p, root).generic_string() + " includes " + to + ": " + to +
                                  " is above " + folder);
            }
        }
    }
    const std::regex made(R"((?:cupfall_module|add_library|add_executable)\(\s*([A-Za-z_0-9]+))");
    for (const fs::path& p : cmakeFiles) {
        std::string text = ReadFile(p);
        for (std::sregex_iterator it(text.begin(), text.end(), made), end; it != end; ++it)
            targetFolder[(*it)[1]] = FolderOf(root, p);
    }
    const std::regex links(R"(target_link_libraries\(\s*([A-Za-z_0-9]+)([^)]*)\))");
    for (const fs::path& p : cmakeFiles) {
        std::string folder = FolderOf(root, p);
        std::string text = ReadFile(p);
        for (std::sregex_iterator it(text.begin(), text.end(), links), end; it != end; ++it) {
            std::string target = (*it)[1];
            std::string args = (*it)[2];
            if (!targetFolder.count(target) || targetFolder[target] != folder) {
                out.push_back(fs::relative(p, root).generic_string() + " links into " + target +
                              ", a target made elsewhere");
                continue;
            }
            if (!order.rank.count(folder)) continue;
            std::istringstream words(args);
            for (std::string w; words >> w;) {
                if (!targetFolder.count(w)) continue;
                const std::string& to = targetFolder[w];
                if (order.rank.count(to) && above(folder, to))
                    out.push_back(fs::relative(p, root).generic_string() + " links " + w + ": " + to + " is above " +
                                  folder);
            }
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "  " + l + "\n";
    return s;
}

}  // namespace

TEST(FolderOrder, IncludesAndLinksPointDownOnly) {
    fs::path root = CUPFALL_SOURCE_DIR;
    FolderOrder order;
    std::string error;
    ASSERT_TRUE(ParseOrder(ReadFile(root / "docs/ARCHITECTURE.md"), order, error)) << error;
    std::vector<std::string> v = Violations(root, order);
    EXPECT_TRUE(v.empty()) << "The folder order of docs/ARCHITECTURE.md is broken:\n" << Joined(v);
}

// The checker itself, on a small tree: an include upward, a link upward and
// a back-link into a lower target are each found; includes inside a module
// and downward are not.
TEST(FolderOrder, TheCheckerFindsEachKindOfBreak) {
    fs::path root = fs::temp_directory_path() / ("cupfall-order-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("engine/core/A.h", "#include <vector>\n");
    write("game/low/L.cpp", "#include \"engine/core/A.h\"\n#include \"game/high/H.h\"\n");
    write("game/low/CMakeLists.txt", "cupfall_module(game_low)\ntarget_link_libraries(game_low PUBLIC game_high)\n");
    write("game/high/H.h", "#include \"game/low/L.h\"\n#include \"game/high2/X.h\"\n");
    write("game/high2/X.h", "#include \"game/high/H.h\"\n");
    write("game/high/CMakeLists.txt",
          "cupfall_module(game_high)\ntarget_link_libraries(game_high PUBLIC game_low)\n"
          "target_link_libraries(game_low INTERFACE game_high)\n");
    FolderOrder order;
    std::string error;
    ASSERT_TRUE(ParseOrder("<!-- folder-order -->\n```text\ngame/high  game/high2  (one module)\n"
                           "   |\ngame/low\nengine/core\n```\n",
                           order, error))
        << error;
    std::vector<std::string> v = Violations(root, order);
    fs::remove_all(root);
    std::string all = Joined(v);
    EXPECT_EQ(v.size(), 3u) << all;
    EXPECT_NE(all.find("game/low/L.cpp includes game/high: game/high is above game/low"), std::string::npos) << all;
    EXPECT_NE(all.find("game/low/CMakeLists.txt links game_high"), std::string::npos) << all;
    EXPECT_NE(all.find("game/high/CMakeLists.txt links into game_low"), std::string::npos) << all;
}
