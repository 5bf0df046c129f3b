// Feeds every authored file a few hundred seeded mutations (numbers made 0,
// -1, huge, past a float, tiny, fractional; texts; wrong types; deep
// nesting; removed, duplicated and flooded entries; cut files). Each one must
// be refused by its loader with one line, or be played: the game starts on
// it and the built-in player finishes a level within a time and memory budget.
//
// CUPFALL_FUZZ_SEED and CUPFALL_FUZZ_MUTATIONS (per file) and
// CUPFALL_FUZZ_PLAYS (played runs per file) make it longer; tools/fuzz-assets.sh
// runs it for minutes with fresh seeds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Progression.h"
#include "game/config/PublisherSettingsFile.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/ThemeCatalogue.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/retention/DailyRewardsSettingsModel.h"
#include "game/retention/FreeGiftManager.h"
#include "game/retention/PickupEventsSettingsModel.h"
#include "game/services/QualityAssets.h"
#include "game/shop/ShopCatalogue.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kRunSeconds = 60;          // one played run, wall time
constexpr long kRunMemoryKb = 1024 * 1024;  // one played run, peak resident memory

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every value of the document as a JSON pointer, walked without recursion.
std::vector<json::json_pointer> Paths(const json& root) {
    std::vector<json::json_pointer> out, todo{json::json_pointer()};
    while (!todo.empty()) {
        json::json_pointer p = todo.back();
        todo.pop_back();
        out.push_back(p);
        const json& v = root.at(p);
        if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it) todo.push_back(p / it.key());
        else if (v.is_array())
            for (size_t i = 0; i < v.size(); ++i) todo.push_back(p / i);
    }
    return out;
}

// One seeded mutation of the file's text.
std::string Mutate(const json& shipped, std::mt19937& rng, std::string& what) {
    auto pick = [&](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    json doc = shipped;
    std::vector<json::json_pointer> paths = Paths(doc);
    // Numbers are what designers get wrong most: pick them twice as often.
    std::vector<json::json_pointer> numbers;
    for (auto& p : paths)
        if (doc.at(p).is_number()) numbers.push_back(p);
    json::json_pointer at = (!numbers.empty() && pick(3) > 0) ? numbers[pick(numbers.size())] : paths[pick(paths.size())];
    json& v = doc.at(at);
    const double x = v.is_number() ? v.get<double>() : 1.0;
    const int op = static_cast<int>(pick(22));
    what = at.to_string() + " op " + std::to_string(op);
    switch (op) {
        case 0: v = 0; break;
        case 1: v = -1; break;
        case 2: v = 1000000000; break;
        case 3: v = 2147483647; break;
        case 4: v = 1e39; break;
        case 5: v = -1e39; break;
        case 6: v = 1e-30; break;
        case 7: v = x * 0.5 + 0.37; break;
        case 8: v = x * 10; break;
        case 9: v = x + 1; break;
        case 10: v = "x"; break;
        case 11: v = nullptr; break;
        case 12: v = true; break;
        case 13: v = json::array(); break;
        case 14: v = json::object(); break;
        case 15: {  // nested deep
            json deep = v;
            for (int i = 0; i < 80; ++i) deep = json::array({std::move(deep)});
            v = std::move(deep);
            break;
        }
        case 16:  // removed
            if (!at.empty()) doc.at(at.parent_pointer()).is_object() ? (void)doc.at(at.parent_pointer()).erase(at.back())
                                                                     : (void)doc.at(at.parent_pointer()).erase(std::stoul(at.back()));
            break;
        case 17:  // a list flooded with copies of one entry
            if (v.is_array() && !v.empty()) {
                json e = v[0];
                for (int i = 0; i < 5000; ++i) v.push_back(e);
            } else {
                v = 99999999999LL;
            }
            break;
        case 18: {  // a key written twice, the second time with another value
            std::string text = doc.dump();
            if (at.empty()) return text;
            std::string key = "\"" + at.back() + "\":";
            size_t pos = text.find(key);
            if (pos != std::string::npos) text.insert(pos, key + "0,");
            return text;
        }
        case 19: {  // cut
            std::string text = doc.dump(1);
            return text.substr(0, pick(text.size()));
        }
        case 20:  // 100 000 deep in text
            return "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
        default: v = -x; break;
    }
    return doc.dump(1);
}

struct Outcome {
    bool refused = false;
    std::string error;
};

// How the game reads each file; every loader is tried in this process.
struct File {
    const char* name;
    std::function<Outcome(const std::string&)> load;
    json shipped;
};

Outcome ByThrow(const std::function<void()>& load) {
    Outcome o;
    try {
        load();
    } catch (const std::exception& e) {
        o.refused = true;
        o.error = e.what();
    }
    return o;
}

Outcome ByError(const std::function<bool(std::string&)>& load) {
    Outcome o;
    o.refused = !load(o.error);
    return o;
}

// The shipped assets; the long form points at a copy taken with the program.
fs::path SourceAssets() {
    const char* dir = std::getenv("CUPFALL_FUZZ_ASSETS");
    return dir && *dir ? fs::path(dir) : fs::path(CUPFALL_SOURCE_DIR) / "assets";
}

// The retention files name skins: they are read against the shipped
// catalogue (not the last mutated one the skins' turn left loaded).
bool SkinsLoaded(std::string& error) { return ShopCatalogue::Load((SourceAssets() / "skins.json").string(), error); }

std::vector<File> Files() {
    const fs::path assets = SourceAssets();
    auto shipped = [&](const char* n) { return json::parse(ReadText(assets / n)); };
    // The publisher settings have no shipped file: a file that sets every record.
    json publisher = {{"cohort", ""},
                      {"records",
                       {{"GeneralConfig", {{"FSDuration", 5}, {"FirstStarScore", 100}, {"SecondStarStore", 200},
                                           {"ThirdStarScore", 300}, {"levelsToSkip", {4, 9}}, {"PickupEventsSpawnRate", 2}}},
                        {"EndGameSpeedConfig", {{"CutOffTime", 30}, {"SpeedUp", 0.9}, {"MaxSpeed", 0.05}, {"SkipStepRate", 2},
                                                {"ReduceMultipliersTimer", 20}}},
                        {"PitStopConfig", {{"Enabled", true}, {"MultiplierValue", 10}, {"StarAmount", 2}}},
                        {"RestingBonusConfig", {{"MinHours", 6}, {"MaxHours", 24}, {"MinBalls", 3}, {"MaxBalls", 12}}},
                        {"DrawerShopConfig", {{"Enabled", true}, {"CupPrices", {10, 15, 20}}}},
                        {"BiggerLevelConfig", {{"IsEnabled", false}}}}}};
    return {
        {"levels.json", [](const std::string& t) { return ByThrow([&] { LevelCatalogue::Parse(t, "levels.json"); }); },
         shipped("levels.json")},
        {"themes.json", [](const std::string& t) { return ByThrow([&] { ThemeCatalogue::Parse(t, "themes.json"); }); },
         shipped("themes.json")},
        {"skins.json", [](const std::string& t) { return ByError([&](std::string& e) { return ShopCatalogue::LoadFromText(t, "skins.json", e); }); },
         shipped("skins.json")},
        {"quality.json", [](const std::string& t) { return ByThrow([&] { QualityAssets::Parse(t, "quality.json"); }); },
         shipped("quality.json")},
        {"bonus_levels.json",
         [](const std::string& t) { return ByError([&](std::string& e) { return CurrencyBonusLevelConfig::LoadFromText(t, "bonus_levels.json", e); }); },
         shipped("bonus_levels.json")},
        {"retention/daily_rewards.json",
         [](const std::string& t) {
             return ByError([&](std::string& e) { return SkinsLoaded(e) && DailyRewardsSettingsModel::LoadFromText(t, "daily_rewards.json", e); });
         },
         shipped("retention/daily_rewards.json")},
        {"retention/free_gift.json",
         [](const std::string& t) {
             return ByError([&](std::string& e) { return SkinsLoaded(e) && FreeGiftManager::LoadFromText(t, "free_gift.json", e); });
         },
         shipped("retention/free_gift.json")},
        {"retention/pickup_events.json",
         [](const std::string& t) {
             return ByError([&](std::string& e) { return PickupEventsSettingsModel::LoadFromText(t, "pickup_events.json", e); });
         },
         shipped("retention/pickup_events.json")},
        {"publisher.json",
         [](const std::string& t) {
             Outcome o = ByError([&](std::string& e) { return PublisherSettingsFile::LoadFromText(t, "publisher.json", e); });
             RemoteConfigLoader::ResetToDefaults();
             Tavlor::Reset();
             return o;
         },
         publisher},
    };
}

struct PlayedRun {
    int status = 0;
    double seconds = 0;
    long maxRssKb = 0;
    bool timedOut = false;
    std::string output;
};

// The game on a folder of assets with one file mutated: the built-in player
// plays one level from a fresh store.
PlayedRun Play(const fs::path& assets, const fs::path& publisher, int level, int seed) {
    fs::path out = assets / "run.log";
    // A store that starts at `level`.
    fs::path store = assets.parent_path() / "store";
    fs::remove_all(store);
    PlayerPrefs::Open(store.string());
    Progression::SetLevel(level);
    PlayerPrefs::Close();
    const char* exe = std::getenv("CUPFALL_FUZZ_EXE");  // the long form plays a copy of the program
    std::vector<std::string> args = {exe && *exe ? exe : CUPFALL_EXE, "--assets", assets.string(), "--autoplay", "--levels", "1",
                                     "--data-dir", store.string(), "--seed", std::to_string(seed),
                                     "--log-level", "error"};
    if (!publisher.empty()) {
        args.push_back("--publisher-settings");
        args.push_back(publisher.string());
    }
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen(out.c_str(), "w", stdout);
        dup2(fileno(stdout), 2);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer reserves terabytes of address space
        rlimit as{4L << 30, 4L << 30};  // a runaway allocation fails instead of taking the machine
        setrlimit(RLIMIT_AS, &as);
#endif
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    PlayedRun r;
    rusage use{};
    while (true) {
        pid_t done = wait4(pid, &r.status, WNOHANG, &use);
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done == pid) break;
        if (r.seconds > kRunSeconds && !r.timedOut) {
            r.timedOut = true;
            kill(pid, SIGKILL);
        }
        usleep(5000);
    }
    r.maxRssKb = use.ru_maxrss;
    r.output = ReadText(out);
    return r;
}

}  // namespace

TEST(AssetFuzzTest, EveryMutationIsRefusedWithOneLineOrPlaysWithinItsBudget) {
    Debug::SetLevel(LogLevel::Off);
    const long seed = EnvNumber("CUPFALL_FUZZ_SEED", 1);
    const long mutations = EnvNumber("CUPFALL_FUZZ_MUTATIONS", 300);
    const long plays = EnvNumber("CUPFALL_FUZZ_PLAYS", 6);
    const fs::path source = SourceAssets();
    const fs::path work = fs::temp_directory_path() / ("cupfall-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(source, work / "assets", fs::copy_options::recursive);

    long total = 0, refused = 0, played = 0, worstRss = 0;
    double worstSeconds = 0;
    for (const File& f : Files()) {
        std::mt19937 rng(static_cast<unsigned>(seed * 7919 + std::hash<std::string>()(f.name) % 1000));
        long filePlays = 0;
        for (long i = 0; i < mutations; ++i) {
            std::string what;
            std::string text = Mutate(f.shipped, rng, what);
            Outcome o = f.load(text);
            ++total;
            if (o.refused) {
                ++refused;
                EXPECT_FALSE(o.error.empty()) << f.name << " " << what;
                EXPECT_EQ(o.error.find('\n'), std::string::npos) << f.name << " " << what << ": " << o.error;
                EXPECT_LT(o.error.size(), 400u) << f.name << " " << what << ": " << o.error;
                continue;
            }
            if (filePlays >= plays) continue;
            ++filePlays;
            // Accepted: the game must play it. Played on a copy of the shipped assets.
            fs::path publisher;
            fs::path assets = work / "assets";
            std::string target = std::string(f.name) == "publisher.json" ? "" : f.name;
            if (target.empty()) {
                publisher = work / "publisher.json";
                std::ofstream(publisher) << text;
            } else {
                std::ofstream(assets / target) << text;
            }
            std::uniform_int_distribution<int> level(1, 30);
            PlayedRun r = Play(assets, publisher, level(rng), static_cast<int>(seed));
            if (!target.empty()) fs::copy_file(source / target, assets / target, fs::copy_options::overwrite_existing);
            ++played;
            worstSeconds = std::max(worstSeconds, r.seconds);
            worstRss = std::max(worstRss, r.maxRssKb);
            EXPECT_FALSE(r.timedOut) << f.name << " " << what << ": over " << kRunSeconds << " s";
            EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) <= 1)
                << f.name << " " << what << ": status " << r.status << "\n" << r.output.substr(0, 2000);
            EXPECT_LT(r.maxRssKb, kRunMemoryKb) << f.name << " " << what;
            // The level was played to its end, not refused late or left unfinished.
            EXPECT_NE(r.output.find("1 levels,"), std::string::npos) << f.name << " " << what << "\n" << r.output.substr(0, 2000);
        }
    }
    fs::remove_all(work);
    std::printf("fuzz: seed %ld, %ld mutations, %ld refused, %ld accepted, %ld played, slowest run %.2f s, most memory %ld MB\n",
                seed, total, refused, total - refused, played, worstSeconds, worstRss / 1024);
}
