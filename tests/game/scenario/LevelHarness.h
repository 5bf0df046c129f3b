// The level run's test and tool harness: boots the app headless the way the
// game starts (start scene, configuration gate, "game_01"), on a fixed step,
// with a real settings store in a temporary folder, and plays it through the
// scripted pointer: press at a world x, drag to another, release; then the
// counters, the stored keys and the log can be read.
//
//   LevelHarness h;
//   h.Boot();                       // game_01 in Menu, level built
//   h.PlayAndPourAt(2.f);           // press play (the touch tips cup 0), drag to x = 2, release
//   h.PourAt(-1.f);                 // the next steps: press on the cup, drag, release
//   h.RunUntil([&] { return h.General()->State() != GameState::Playing; }, 120.f);
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/core/Prefab.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UiTheme.h"
#include "game/config/Assets.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/UiThemeFile.h"
#include "game/core/CoreHooks.h"
#include "game/core/GameScenes.h"
#include "game/core/GeneralManager.h"
#include "game/core/LevelRunFeedback.h"
#include "game/gameplay/BallBucket.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/FinalBallBucket.h"
#include "game/gameplay/GameplaySetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelScenes.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/retention/RetentionSetup.h"
#include "game/run/GameManager.h"
#include "game/services/QualityAssets.h"
#include "game/services/QualityScenes.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopSetup.h"
#include "game/ui/GameUiSetup.h"
#include "game/ui/StartScreen.h"
#include <nlohmann/json.hpp>

struct LevelHarnessOptions {
    uint64_t seed = 1;
    // Frame length of the headless loop (the physics keeps its own fixed step).
    float frameStep = 1.f / 60.f;
    // Called after the app's contributors are registered and before the
    // start scene is built (a test changes records or contributors here).
    std::function<void()> beforeStart;
};

class LevelHarness {
public:
    static inline float kStep = 1.f / 60.f;
    using Options = LevelHarnessOptions;

    LevelHarness() = default;
    LevelHarness(const LevelHarness&) = delete;
    LevelHarness& operator=(const LevelHarness&) = delete;
    ~LevelHarness() { Shutdown(); }

    // Clean engine and store, the app's scenes registered, the start scene
    // built and run until "game_01" has entered Menu and built its level.
    // False when the game scene did not come within 10 s.
    bool Boot(const Options& options = Options()) {
        Clean();
        kStep = options.frameStep;
        char tmpl[] = "/tmp/cupfall-level-XXXXXX";
        if (char* dir = mkdtemp(tmpl)) m_DataDir = dir;
        PlayerPrefs::Open(m_DataDir);
        Random::InitState(options.seed);
        // The app's scenes, as the game registers them.
        std::string error;
        if (!ShopCatalogue::Current() && !ShopCatalogue::Load(Assets::Path("skins.json"), error)) Debug::LogError(error);
        if (!CurrencyBonusLevelConfig::Current() && !CurrencyBonusLevelConfig::Load(Assets::Path("bonus_levels.json"), error))
            Debug::LogError(error);
        // The screens' looks, as the game loads them at start.
        if (UiTheme::Global().types().empty() && !UiThemeFile::LoadShipped(error)) Debug::LogError(error);
        GameScenes::Register();
        QualityScenes::Register();
        LevelScenes::Register();
        GameplaySetup::Register();
        GameUiSetup::RegisterStartScreen();
        ShopSetup::Register();
        RetentionSetup::Register();
        if (options.beforeStart) {
            // Templates a test registers here (the obstacles) leave with it:
            // the next test in the same process builds its level without them.
            const std::vector<std::string> before = Prefab::Names();
            options.beforeStart();
            for (const std::string& name : Prefab::Names())
                if (std::find(before.begin(), before.end(), name) == before.end()) m_TestPrefabs.push_back(name);
        }
        GameScenes::StartLauncher();
        return RunUntil([] { return GeneralManager::Instance() && GameManager::Instance() &&
                                    GeneralManager::Instance()->State() == GameState::Menu &&
                                    LevelManager::Instance() && LevelManager::Instance()->FinalBallBucket; },
                        10.f);
    }

    void Shutdown() {
        if (m_DataDir.empty()) return;
        Clean();
        for (const std::string& name : m_TestPrefabs) Prefab::Unregister(name);
        m_TestPrefabs.clear();
        if (!m_OriginalQualityPath.empty()) {
            QualityAssets::SetPath(m_OriginalQualityPath);
            QualityAssets::ResetShared();
            m_OriginalQualityPath.clear();
        }
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_DataDir, ec);
        m_DataDir.clear();
    }

    static void Clean() {
        Engine::Reset();
        Input::Reset();
        Debug::SetLevel(LogLevel::Warning);
        Time::SetTimeScale(1.f);
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        CoreHooks::Reset();
        LevelRunFeedback::Reset();
        GameScenes::ClearContributors();
        GameManager::Score = 0;
    }

    // ---- time ----
    static void Frames(int n) { Engine::RunHeadless(n, kStep); }
    static void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    // Frames until `done` (checked before each frame) or `maxSeconds` of game time; whether it came.
    template <class Pred>
    static bool RunUntil(Pred done, float maxSeconds) {
        int maxFrames = static_cast<int>(maxSeconds / kStep + 0.5f);
        Engine::RunHeadlessUntil(done, maxFrames, kStep);
        return done();
    }

    // ---- the scene ----
    static GameManager* Game() { return GameManager::Instance(); }
    static GeneralManager* General() { return GeneralManager::Instance(); }
    static BallManager* Balls() { return BallManager::Instance(); }
    static PlayerController* Player() { return PlayerController::Instance(); }
    static LevelManager* Level() { return LevelManager::Instance(); }
    static FinalBallBucket* Final() { return Level() ? Level()->FinalBallBucket : nullptr; }
    static BallBucket* Cup(int i) {
        GameManager* gm = Game();
        return gm && i >= 0 && i < static_cast<int>(gm->m_BallBucketList.size()) ? gm->m_BallBucketList[static_cast<size_t>(i)]
                                                                                   : nullptr;
    }
    static BallBucket* HeldCup() { return Game() ? Game()->m_ControlledBallBucket : nullptr; }
    static float CupX() { return HeldCup() ? HeldCup()->transform()->position().x : 0.f; }
    static bool Playing() { return General() && General()->IsPlaying(); }

    // Balls in flight (active pooled balls).
    static int BallsInPlay() { return Balls() ? static_cast<int>(Balls()->Balls.size()) : 0; }

    // ---- the scripted pointer ----
    // The screen point over world x on the z = 0 plane, at the camera's height.
    static Vector2 ScreenAt(float worldX) {
        Camera* cam = Camera::main();
        if (!cam) return {};
        Vector3 c = cam->transform()->position();
        Vector3 s = cam->WorldToScreenPoint(Vector3(worldX, c.y, 0.f));
        return {s.x, s.y};
    }
    // Presses at world x and runs that frame.
    void Press(float worldX) { PressScreen(ScreenAt(worldX)); }
    void PressScreen(Vector2 screen) {
        m_Pointer = screen;
        Input::InjectPointerDown(screen);
        Frames(1);
    }
    // Moves the held pointer to world x over `frames` frames (one move a frame).
    void DragTo(float worldX, int frames = 20) {
        Vector2 from = m_Pointer, to = ScreenAt(worldX);
        for (int i = 1; i <= frames; ++i) {
            m_Pointer = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            Input::InjectPointerMove(m_Pointer);
            Frames(1);
        }
    }
    void Release() {
        Input::InjectPointerUp(m_Pointer);
        Frames(1);
    }
    // Press on the held cup, drag to `toX`, release: one pour aimed at `toX`.
    void PourAt(float toX, int dragFrames = 20) {
        Press(CupX());
        if (dragFrames > 0) DragTo(toX, dragFrames);
        Release();
    }

    // Presses the start screen's play button (and holds it): the press starts
    // the game and, as a finger would, goes on to tip the held cup; drag and
    // release as after Press. False when there is no button or no start.
    bool PressPlay() {
        Vector2 centre;
        std::string why = UIDriver::WhyNotReady(StartScreen::kPlayPath);
        if (!why.empty() || !UIDriver::Centre(StartScreen::kPlayPath, centre, &why)) {
            Debug::LogError(why);
            return false;
        }
        PressScreen(centre);
        return Playing();
    }
    // Play, drag to `toX`, release: the first pour of the level.
    bool PlayAndPourAt(float toX, int dragFrames = 20) {
        if (!PressPlay()) return false;
        if (dragFrames > 0) DragTo(toX, dragFrames);
        Release();
        return true;
    }

    // Plays the level with the high tier changed by `edit` (a copy of the
    // game's quality file in the data folder; call from Options::beforeStart).
    void UseQualityTier(const std::function<void(QualityConfig&)>& edit) {
        const QualityAssets* shared = QualityAssets::Shared();
        if (!shared) return;
        std::ifstream in(QualityAssets::Path());
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json file = nlohmann::json::parse(text.str());
        for (auto& tier : file["QualityConfig"]) {
            if (tier["name"] != shared->m_AndroidConfig.m_Quality_High->name) continue;
            QualityConfig q = *shared->m_AndroidConfig.m_Quality_High;
            edit(q);
            tier["NbBallPerCron"] = q.NbBallPerCron;
            tier["CronFrequency"] = q.CronFrequency;
            tier["NbBallMax"] = q.NbBallMax;
            tier["BallRadius"] = q.BallRadius;
            tier["NbBallBucketThreshold"] = q.NbBallBucketThreshold;
            tier["ReduceBallCollisionWhenBucketBreaks"] = q.ReduceBallCollisionWhenBucketBreaks;
            tier["HasHorizontalFinalBallBucket"] = q.HasHorizontalFinalBallBucket;
            tier["HapticMaxFrequency"] = q.HapticMaxFrequency;
            tier["IsHapticActiveByDefault"] = q.IsHapticActiveByDefault;
        }
        m_QualityPath = m_DataDir + "/quality.json";
        std::ofstream(m_QualityPath) << file.dump(2);
        m_OriginalQualityPath = QualityAssets::Path();
        QualityAssets::SetPath(m_QualityPath);
        QualityAssets::ResetShared();
    }

    const std::string& DataDir() const { return m_DataDir; }

private:
    std::vector<std::string> m_TestPrefabs;  // registered by the test's beforeStart, taken out at Shutdown
    std::string m_DataDir;
    std::string m_QualityPath, m_OriginalQualityPath;
    Vector2 m_Pointer;
};
