// The texts table: plural forms, grouped numbers, missing keys, broken
// tables, the language choice, and every key the code asks for being in en.json.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/config/Assets.h"
#include "game/config/Localization.h"

namespace fs = std::filesystem;

namespace {
// Drives the static Localization calls from outside: load a table, look texts up, compare strings.
// The table in use is shared by the whole process, so the fixture resets it and loads this small
// one before each of its tests, then resets it again afterwards. Two ways in are exercised: an
// explicit load, and a first lookup after Reset, which picks a language from the environment and
// reads its file from the assets folder. The last test stands outside the fixture and compares the
// real English table with the keys found in the source tree.
const char* kTable = R"({
  "Generic.You": "You",
  "End.Progress": "{0} / {1}",
  "Bonus.Left": {"one": "{0} level until bonus", "other": "{0} levels until bonus"},
  "Coins.Left": {"zero": "No coins", "one": "{0} coin", "other": "{0} coins"}
})";

// The folder name carries the process id, so test processes running at the same time don't delete
// each other's files. Each test starts with kTable in use under the file name "table.json".
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Reset();
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs its lookups
        // against a table that did not load.
        ASSERT_TRUE(Localization::LoadFromText("en", kTable, "table.json", error)) << error;
        dir = fs::temp_directory_path() / ("cupfall-texts-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Localization::Reset();
        fs::remove_all(dir);
    }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the caller loads it. A subfolder in the name must exist already; opening the
    // stream does not create it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

// Gives a test a known locale for one scope. All three variables are saved and removed before the
// wanted ones are set, so an LC_ALL from the developer's machine can't outrank a LANG set here.
// The destructor puts the old values back.
struct EnvGuard {
    explicit EnvGuard(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(n);
            // The value is copied into a string because the pointer from getenv may stop being
            // valid once the variable is changed. An empty optional marks a variable that was
            // absent, as distinct from one set to an empty text.
            saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(n);
        }
        for (auto& [n, v] : vars) ::setenv(n, v, 1);
    }
    ~EnvGuard() {
        // A variable that was absent is removed again; setting it to an empty text would leave the
        // environment different from before.
        for (auto& [n, v] : saved) v ? ::setenv(n.c_str(), v->c_str(), 1) : ::unsetenv(n.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
}  // namespace

TEST_F(LocalizationTest, CountsPickThePluralFormAndNumbersAreGroupedByThrees) {
    // "Coins.Left" has its own "zero" form while "Bonus.Left" has none, so 0 gives "No coins" in
    // one and falls to "other" in the other: "0 levels until bonus". Only 1 takes "one" here; -5
    // and 1000 take "other". The sign stays out of the grouping, so -1000 becomes "-1 000".
    struct Case {
        long long n;
        const char* number;
        const char* bonus;
        const char* coins;
    } cases[] = {
        {0, "0", "0 levels until bonus", "No coins"},
        {1, "1", "1 level until bonus", "1 coin"},
        {2, "2", "2 levels until bonus", "2 coins"},
        {999, "999", "999 levels until bonus", "999 coins"},
        {1000, "1 000", "1 000 levels until bonus", "1 000 coins"},
        {150000, "150 000", "150 000 levels until bonus", "150 000 coins"},
        {-5, "-5", "-5 levels until bonus", "-5 coins"},
        {-1000, "-1 000", "-1 000 levels until bonus", "-1 000 coins"},
        {1234567, "1 234 567", "1 234 567 levels until bonus", "1 234 567 coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Localization::Number(c.n), c.number);
        EXPECT_EQ(Localization::GetPlural("Bonus.Left", c.n), c.bonus);
        EXPECT_EQ(Localization::GetPlural("Coins.Left", c.n), c.coins);
    }
    // The lowest 64-bit number has no positive counterpart of the same type, so an implementation
    // that simply negates it before grouping would overflow.
    EXPECT_EQ(Localization::Number(INT64_MIN), "-9 223 372 036 854 775 808");
}

TEST_F(LocalizationTest, PlaceholdersAreFilledAndWholeNumbersGrouped) {
    EXPECT_EQ(Localization::GetTranslation("Generic.You"), "You");
    // Integer arguments go through the same grouping as Number, so 1500 fills {0} as "1 500".
    // Texts, as in the next check, are put in unchanged.
    EXPECT_EQ(Localization::GetTranslation("End.Progress", 1500, 20000), "1 500 / 20 000");
    EXPECT_EQ(Localization::GetTranslation("End.Progress", std::string("a"), "b"), "a / b");
    // A placeholder with no argument stays visible rather than vanishing.
    EXPECT_EQ(Localization::GetTranslation("End.Progress", 3), "3 / {1}");
    // A plural key asked for without a count reads its "other" form.
    EXPECT_EQ(Localization::GetTranslation("Bonus.Left", 4), "4 levels until bonus");
}

TEST_F(LocalizationTest, AMissingKeyShowsItselfAndWarnsOnce) {
    // The capture has to exist before the first lookup, because the warning comes with that lookup
    // and is not repeated by the second one.
    LogCapture log;
    EXPECT_EQ(Localization::GetTranslation("Shop.Title"), "Shop.Title");
    EXPECT_EQ(Localization::GetTranslation("Shop.Title"), "Shop.Title");
    EXPECT_EQ(Localization::GetPlural("Shop.Count", 3), "Shop.Count");
    EXPECT_EQ(log.Count("no text for key \"Shop.Title\""), 1);
    EXPECT_EQ(log.Count("no text for key \"Shop.Count\""), 1);
    // The warning also names the table that lacks the key, by the name SetUp gave to LoadFromText.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "table.json"));
}

TEST_F(LocalizationTest, ABrokenTableIsRefusedWithOneLineNamingTheKeyOrPosition) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"A\": \"x\",\n \"B\": }", "bad.json is not valid JSON: parse error at line 2"},
        {"[\"A\"]", "bad.json: must be an object of keys to texts"},
        {R"({"A": 12})", "bad.json: key \"A\" must be a text or plural forms"},
        {R"({"A": {"one": "{0} ball"}})", "key \"A\" has plural forms without \"other\""},
        {R"({"A": {"one": "x", "many": "y", "other": "z"}})", "key \"A\" has an unknown plural form \"many\""},
        {R"({"A": {"one": 1, "other": "z"}})", "key \"A\" form \"one\" must be a text, not 1"},
        {R"({"A": "Score {score}"})", "key \"A\" has a placeholder that is not {0}, {1}, ..."},
        {R"({"A": "Score {0"})", "key \"A\" has a placeholder that is not {0}, {1}, ..."},
        {R"({"A": "Score 0}"})", "key \"A\" has a '}' without its '{'"},
        {R"({"A": {"one": "x", "other": "{1"}})", "key \"A\" form \"other\" has a placeholder"},
        {R"({"": "x"})", "bad.json: a key is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Localization::LoadFromText("en", c.text, "bad.json", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The table in use is kept.
        EXPECT_EQ(Localization::GetTranslation("Generic.You"), "You");
    }
}

// Covers a file that exists but holds a number as a text, and a folder that does not exist. Unlike
// a refused LoadFromText, a failed LoadLanguage drops the table in use: both keys looked up are in
// kTable, yet they come back as bare keys.
TEST_F(LocalizationTest, AMissingOrBrokenFileIsOneErrorAndEveryTextShowsItsKey) {
    Write("en.json", R"({"Generic.You": 5})");
    for (const fs::path& folder : {dir, dir / "nowhere"}) {
        SCOPED_TRACE(folder.string());
        LogCapture log;
        EXPECT_FALSE(Localization::LoadLanguage("en", folder.string()));
        EXPECT_EQ(Localization::GetTranslation("Generic.You"), "Generic.You");
        EXPECT_EQ(Localization::GetPlural("Bonus.Left", 2), "Bonus.Left");
        EXPECT_EQ(Localization::Language(), "");
        // Exactly one line also means the two lookups above added no missing-key warnings of their
        // own after the failed load. The check is fatal because the next ones index the first
        // line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find((folder / "en.json").string()), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(LocalizationTest, TheLanguageIsTheLocalesWhenATableExistsElseEnglish) {
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and the part before "_" or "-" is the
    // language: "pt-BR" gives "pt". C and POSIX name no language and give "en". No tables are
    // needed for these rows, since they ask just for the system's language.
    struct Case {
        std::initializer_list<std::pair<const char*, const char*>> env;
        const char* system;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "pt-BR"}}, "pt"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
    };
    for (const Case& c : cases) {
        EnvGuard env(c.env);
        EXPECT_EQ(Localization::SystemLanguage(), c.system);
    }

    fs::create_directories(dir / "texts");
    Write("texts/en.json", R"({"Generic.You": "You"})");
    Write("texts/fr.json", R"({"Generic.You": "Vous"})");
    Assets::SetRoot(dir.string());
    {
        EnvGuard env({{"LANG", "fr_FR.UTF-8"}});
        // Reset drops the table from SetUp, so the lookup below has to choose and load one itself.
        // The guard must still be alive at that lookup, as that is when the environment counts.
        Localization::Reset();
        EXPECT_EQ(Localization::GetTranslation("Generic.You"), "Vous");
        EXPECT_EQ(Localization::Language(), "fr");
    }
    {
        // No ja.json was written, so the lookup ends up with the English table.
        EnvGuard env({{"LANG", "ja_JP.UTF-8"}});
        Localization::Reset();
        EXPECT_EQ(Localization::GetTranslation("Generic.You"), "You");
        EXPECT_EQ(Localization::Language(), "en");
    }
    {
        // A broken translation falls back to English, with its one error.
        Write("texts/fr.json", R"({"Generic.You": })");
        EnvGuard env({{"LANG", "fr_FR.UTF-8"}});
        LogCapture log;
        Localization::Reset();
        EXPECT_EQ(Localization::GetTranslation("Generic.You"), "You");
        EXPECT_EQ(log.Count("fr.json"), 1);
    }
    // The assets root outlives this test; left as it is, later tests would look in a folder that
    // TearDown removes.
    Assets::Reset();
}

// Every key the game's sources ask for has its text in the shipped English
// table, and that table loads cleanly. Keys are read from the calls below;
// a call whose key is not a literal would escape the check, so it fails too.
// A function that forwards keys to the table adds its name to kKeyCalls (its
// callers' literal keys are then checked) and its file to kForwarders.
TEST(LocalizationKeysTest, EveryKeyTheCodeAsksForIsInEnJson) {
    const std::vector<std::string> kKeyCalls = {"GetTranslation", "GetPlural"};
    const std::vector<std::string> kForwarders = {"game/config/Localization."};  // the table's own declarations
    // Earlier tests in the same process may have left another table or assets root, and this test
    // has no fixture to clear them.
    Localization::Reset();
    Assets::Reset();
    std::string error, text;
    {
        std::ifstream in(Assets::Path("texts/en.json"));
        ASSERT_TRUE(in) << Assets::Path("texts/en.json");
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    ASSERT_TRUE(Localization::LoadFromText("en", text, "en.json", error)) << error;

    std::string names;
    for (const std::string& n : kKeyCalls) names += (names.empty() ? "" : "|") + n;
    // Group 2 matches only when the first argument opens with a complete quoted text.
    // GetPlural("A.B", n) gives the key A.B, while GetPlural(key, n) matches as far as the "k" and
    // leaves group 2 unset, which marks a key that is not literal. The \s* also crosses line
    // breaks, so a key on the next line is found.
    const std::regex call("\\b(?:" + names + ")\\(\\s*(\"([^\"]*)\"|[^)\\s])");
    std::set<std::string> used;
    std::vector<std::string> missing, notLiteral;
    for (const char* folder : {"engine", "game", "app", "tools"}) {
        for (auto& f : fs::recursive_directory_iterator(fs::path(CUPFALL_SOURCE_DIR) / folder)) {
            if (!f.is_regular_file() || (f.path().extension() != ".cpp" && f.path().extension() != ".h")) continue;
            const std::string where = fs::relative(f.path(), CUPFALL_SOURCE_DIR).string();
            // Paths are compared by their beginning, relative to the source folder, so one entry
            // ending in a dot covers both the header and the .cpp of that name.
            const bool forwards =
                std::any_of(kForwarders.begin(), kForwarders.end(), [&](const std::string& p) { return where.rfind(p, 0) == 0; });
            std::ifstream in(f.path());
            std::stringstream ss;
            ss << in.rdbuf();
            // The regex iterator keeps positions inside this string, so it must be a named
            // variable that outlives the loop.
            const std::string src = ss.str();
            for (std::sregex_iterator it(src.begin(), src.end(), call), end; it != end; ++it) {
                if (!(*it)[2].matched) {
                    if (!forwards) notLiteral.push_back(where + ": " + it->str());
                    continue;
                }
                const std::string key = (*it)[2];
                // A key goes into the set once, so a missing one is reported once, with the first
                // file the scan met it in.
                if (used.insert(key).second && !Localization::HasKey(key)) missing.push_back(key + " (" + where + ")");
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << "keys without a text in assets/texts/en.json: " << testing::PrintToString(missing);
    EXPECT_TRUE(notLiteral.empty()) << "calls whose key is not a literal, so it cannot be checked against en.json: "
                                    << testing::PrintToString(notLiteral);
    // The scan sees the code's calls (the bonus banner's, at least).
    EXPECT_TRUE(used.count("Bonus.LevelsUntilBonus")) << testing::PrintToString(used);
    Localization::Reset();
}
