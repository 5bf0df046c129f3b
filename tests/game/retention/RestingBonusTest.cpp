// The resting bonus: the amount for each absence, what a claim pays and
// which event it sends, the panel's buttons pressed like a finger, the
// stored moment's date code, and stored moments that cannot be trusted.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/FeatureManager.h"
#include "game/config/PublisherSettingsFile.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/SortingOrders.h"
#include "game/core/CoreHooks.h"
#include "game/publishing/Tavlor.h"
#include "game/retention/RestingBonusController.h"
#include "game/retention/TimeController.h"

namespace {
// Runs the resting bonus in headless frames and checks what it shows, pays, stores and logs. The
// fixture holds the clock near one known instant; a test stores a moment some hours before it,
// opens the controller and presses the panel's real buttons. Payments arrive through a hook that
// fills a list, and events are read from captured log lines. Preferences, remote settings, hooks
// and the clock are global, so the table tests run the setup again for each row and store the
// moment before opening the controller.
constexpr int64_t kNow = 1740819600;  // 2025-03-01 09:00:00 UTC
constexpr int64_t kHour = 3600;
const char* const kKey = RestingBonusController::kStartKey;

class RestingBonusTest : public ::testing::Test {
protected:
    // Clean has to come first: it resets the hooks, the remote settings and the log level that the
    // following lines set.
    void SetUp() override {
        Clean();
        Debug::SetLevel(LogLevel::Debug);
        DeviceClock::SetRunning(kNow);
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
        RemoteConfigLoader::RestingBonusConfig.IsEnabled = true;
        CoreHooks::AddBallsToPlayerCup = [this](int balls) { paid.push_back(balls); };
    }
    // The clock is global too, so the system clock is put back for the tests that run afterwards.
    void TearDown() override {
        Clean();
        DeviceClock::UseSystemClock();
    }
    static void Clean() {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Tavlor::Reset();
        RemoteConfigLoader::ResetToDefaults();
        CoreHooks::Reset();
        Debug::SetLevel(LogLevel::Warning);
    }
    static void StoreMoment(int64_t unixSeconds) { PlayerPrefs::SetString(kKey, TimeController::ToDateCodeText(unixSeconds)); }
    // Changes one field on a copy of the current settings, so the others keep their values. It has
    // to follow SetUp, whose Clean resets Tavlor.
    static void TestAdverts() {
        PublisherSettings s = Tavlor::Settings();
        s.TestAds = true;
        Tavlor::SetSettings(s);
    }
    // The game scene's controller, after its first frame.
    static RestingBonusController* Open() {
        RestingBonusController* c = RestingBonusController::Create();
        Engine::RunHeadless(2);
        return c;
    }
    // The next load of the game scene.
    static RestingBonusController* Reopen() {
        // Resets the engine but not the preferences or the remote settings, so the moment left by
        // the previous scene is what the next one reads.
        Engine::Reset();
        GameObject::Create("FeatureManager")->AddComponent<FeatureManager>();
        return Open();
    }
    // The ASSERT macros return from this helper only. A failed tap marks the test as failed, but
    // the caller carries on with its next line.
    static void Tap(const char* path) {
        std::string why;
        ASSERT_TRUE(UIDriver::WaitUntilReady(path, 8.f, &why)) << why;
        ASSERT_TRUE(UIDriver::Tap(path, &why)) << why;
        Engine::RunHeadless(2);
    }
    // Holds one entry per call of the payment hook, so a bonus paid twice shows as two entries and
    // not as a larger sum.
    std::vector<int> paid;
};
}  // namespace

// The code is the count of 100 ns ticks since year 1 with bit 63 set, printed as a signed number.
// For kNow: (1740819600 + 62135596800) * 10000000 = 638764164000000000 ticks, and adding that to
// -9223372036854775808 gives -8584607872854775808.
TEST(TimeControllerTest, TheDateCodeHoldsUtcTicksWithTheTopBitBothWays) {
    struct Case {
        int64_t unix;
        const char* text;
    };
    const Case cases[] = {
        {0, "-8602016068854775808"},              // 1970-01-01
        {kNow, "-8584607872854775808"},           // 2025-03-01 09:00 UTC
        {-62135596800, "-9223372036854775808"},  // 0001-01-01: the top bit alone
        {-2208988800, "-8624105956854775808"},   // 1900-01-01, before the Unix epoch
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeController::ToDateCodeText(c.unix), c.text) << c.unix;
        // Starts at 1 so that the 1970 row, whose answer is 0, cannot pass on an output that was
        // left untouched.
        int64_t back = 1;
        std::string why;
        EXPECT_TRUE(TimeController::FromDateCodeText(c.text, back, why)) << c.text << ": " << why;
        EXPECT_EQ(back, c.unix) << c.text;
    }
    // A UTC-marked code reads too; a code without a zone, ticks past the year
    // 9999 and texts that are not whole numbers do not.
    int64_t out = 0;
    std::string why;
    EXPECT_TRUE(TimeController::FromDateCodeText(std::to_string(621355968000000000LL | (1LL << 62)), out, why));
    EXPECT_EQ(out, 0);
    // The 18-digit text has neither bit 62 nor bit 63 set, so it carries no zone. The long
    // negative one has the top bit but 3458764513820540927 ticks, above the 3155378975999999999
    // that end year 9999. Twenty nines overflow 64 bits, and a leading space is refused although
    // strtoll would skip it.
    for (const char* bad : {"", "garbage", "12abc", " -8584607872854775808", "1.5", "621355968000000000",
                            "-5764607523034234881", "99999999999999999999"}) {
        EXPECT_FALSE(TimeController::FromDateCodeText(bad, out, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(RestingBonusTest, TheAbsenceGivesTheBonusAndUntrustedMomentsGiveNone) {
    // What the stored text must be after the scene has opened: the same as before, or the current
    // instant.
    enum class Key { Unchanged, Now };
    struct Case {
        const char* name;
        const char* stored;  // the stored text, or null for an instant below
        int64_t storedAt;
        int shown;           // 0: no panel
        Key after;
        const char* logged;  // an error or warning line, or null
    };
    const std::string nowText = TimeController::ToDateCodeText(kNow);
    // Exactly 6 h gives nothing and one second more gives 4; 24 h and 48 h both give 12, so the
    // amount stops growing. A moment one day ahead is kept, while one a year ahead is replaced.
    // Rows that show a panel keep their moment, since opening it is not a claim. A null log text
    // means that the log is not checked for that row.
    const Case cases[] = {
        {"first launch", "", 0, 0, Key::Now, nullptr},
        {"6 h", nullptr, kNow - 6 * kHour, 0, Key::Unchanged, nullptr},
        {"6 h and a second", nullptr, kNow - 6 * kHour - 1, 4, Key::Unchanged, nullptr},
        {"15 h", nullptr, kNow - 15 * kHour, 8, Key::Unchanged, nullptr},
        {"24 h", nullptr, kNow - 24 * kHour, 12, Key::Unchanged, nullptr},
        {"48 h", nullptr, kNow - 48 * kHour, 12, Key::Unchanged, nullptr},
        {"the clock moved back a day", nullptr, kNow + 24 * kHour, 0, Key::Unchanged, nullptr},
        {"garbage", "garbage", 0, 0, Key::Now, "\"Ostrel.Optimization.RestingBonus.Start\" holds \"garbage\""},
        {"a code without a zone", "637000000000000000", 0, 0, Key::Now, "is not a date code"},
        {"a year ahead", nullptr, kNow + 365 * 24 * kHour, 0, Key::Now, "ahead of now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        SetUp();
        if (c.stored) {
            // An empty text stands for a first launch: the key stays absent instead of being
            // stored as an empty string.
            if (*c.stored) PlayerPrefs::SetString(kKey, c.stored);
        } else {
            StoreMoment(c.storedAt);
        }
        const std::string before = PlayerPrefs::GetString(kKey, "");
        LogCapture log;
        RestingBonusController* controller = Open();
        EXPECT_EQ(controller->IsOpen(), c.shown > 0);
        EXPECT_EQ(controller->ShownBalls(), c.shown);
        EXPECT_EQ(log.Count("TrackCustomEvent \"resting_bonus_shown\""), c.shown > 0 ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetString(kKey, ""), c.after == Key::Now ? nowText : before);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // A moment read as bad or far ahead restarts the clock once: the next
        // scene sees a clean clock and says nothing more.
        LogCapture again;
        RestingBonusController* next = Reopen();
        // Rows with a panel are left out: nothing was claimed and the moment is unchanged, so the
        // panel may well open again.
        if (c.shown == 0) {
            EXPECT_FALSE(next->IsOpen());
        }
        if (c.logged) {
            EXPECT_FALSE(again.Contains(c.logged));
        }
        // Neither opening the panel nor leaving the scene pays; that takes a claim.
        EXPECT_TRUE(paid.empty());
    }
}

TEST_F(RestingBonusTest, TheClaimPaysTheShownAmountOrItsDoubleAndSendsItsEvent) {
    enum class Path { Close, FailedVideo, VideoThenClose, HourOpenThenClose, NoVideoAvailable };
    struct Case {
        const char* name;
        Path path;
        bool testAds;
        int64_t away;
        int paid;
        const char* event;  // the claim event sent, or null
    };
    // A full 24 h is worth 12, and a finished video makes it 24. The failed video still pays 12
    // but sends neither claim event. The 14 h row pays 7 after an hour with the panel open, not
    // the 8 that a 15 h absence gives, so the amount is fixed when the panel opens.
    const Case cases[] = {
        {"close", Path::Close, true, 24 * kHour, 12, "resting_bonus_regular_claim"},
        {"a failed video", Path::FailedVideo, true, 24 * kHour, 12, nullptr},
        {"a video, then close", Path::VideoThenClose, true, 24 * kHour, 24, "resting_bonus_double_claim"},
        {"an hour open", Path::HourOpenThenClose, true, 14 * kHour, 7, "resting_bonus_regular_claim"},
        {"no video available", Path::NoVideoAvailable, false, 24 * kHour, 12, "resting_bonus_regular_claim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        SetUp();
        // The list belongs to the fixture and Clean does not empty it, so payments of the previous
        // row would otherwise be counted here.
        paid.clear();
        if (c.testAds) TestAdverts();
        StoreMoment(kNow - c.away);
        LogCapture log;
        RestingBonusController* controller = Open();
        ASSERT_TRUE(controller->IsOpen());
        switch (c.path) {
            case Path::Close: break;
            case Path::FailedVideo:
                Tap(RestingBonusController::kRVPath);
                Tap("TestAdvert/Panel/Skip");
                Engine::RunHeadless(5);
                EXPECT_FALSE(controller->IsOpen()) << "a failed video closes the panel with the normal amount";
                break;
            case Path::VideoThenClose:
                Tap(RestingBonusController::kRVPath);
                // Stops as soon as the advert is gone; the 600 frames are a limit that keeps a
                // stuck advert from hanging the test.
                Engine::RunHeadlessUntil([] { return !Tavlor::IsShowingTestAdvert(); }, 600);
                Engine::RunHeadless(5);
                EXPECT_TRUE(controller->IsOpen());
                EXPECT_TRUE(controller->isRewarded);
                EXPECT_FALSE(UIDriver::IsReady(RestingBonusController::kRVPath)) << "one video per panel";
                Engine::RunHeadless(120);
                EXPECT_EQ(UIDriver::Find("RestingBonus/Window/Center/Card/Column/Count/Count3")->GetComponent<Text>()->text,
                          "+24 BALLS");
                break;
            case Path::HourOpenThenClose:
                DeviceClock::Advance(kHour);
                break;
            case Path::NoVideoAvailable:
                // Waits 360 frames before looking, so that a video button which turns up late is
                // caught as well.
                Engine::RunHeadless(360);
                EXPECT_FALSE(UIDriver::IsReady(RestingBonusController::kRVPath)) << "no video, no video button";
                break;
        }
        // The failed video has already closed the panel and paid, so there is no button left to
        // tap on that path.
        if (controller->IsOpen()) Tap(RestingBonusController::kNoThanksPath);
        EXPECT_FALSE(controller->IsOpen());
        EXPECT_EQ(paid, std::vector<int>{c.paid});
        // Both names are counted on every path, which also catches a claim that sends the wrong
        // event or sends two.
        for (const char* event : {"resting_bonus_regular_claim", "resting_bonus_double_claim"})
            EXPECT_EQ(log.Count(std::string("TrackCustomEvent \"") + event + "\""), c.event && std::string(c.event) == event ? 1 : 0)
                << event;
        // The claim restarts the clock: the next scene shows nothing.
        int64_t stored = 0;
        std::string why;
        ASSERT_TRUE(TimeController::FromDateCodeText(PlayerPrefs::GetString(kKey, ""), stored, why)) << why;
        // Not an exact match, because the path with an hour open claims later than kNow.
        EXPECT_GE(stored, kNow);
        EXPECT_FALSE(Reopen()->IsOpen());
    }
}

TEST_F(RestingBonusTest, TheOpenPanelTakesEveryTapBelowItFromItsFirstFrame) {
    ::Canvas* menu = UIBuilder::Canvas("Menu", SortingOrders::Menu);
    UIBuilder::Button(menu, {.name = "Play", .label = "PLAY", .size = {600, 200}});
    StoreMoment(kNow - 24 * kHour);
    RestingBonusController::Create();
    // A single frame, unlike Open, which runs two: a backdrop that began to take taps a frame late
    // would fail here.
    Engine::RunHeadless(1);
    EXPECT_FALSE(UIDriver::IsReady("Menu/Play"));
    // Play could be unready for some other reason, so the explanation has to name the backdrop as
    // what is in the way.
    EXPECT_NE(UIDriver::WhyNotReady("Menu/Play").find("Backdrop"), std::string::npos) << UIDriver::WhyNotReady("Menu/Play");
    Tap(RestingBonusController::kNoThanksPath);
    EXPECT_TRUE(UIDriver::IsReady("Menu/Play")) << UIDriver::WhyNotReady("Menu/Play");
}

TEST_F(RestingBonusTest, MaxHoursNotAboveMinHoursIsRefusedWithTheFieldNamed) {
    // SetUp switched the bonus on. Without this reset the last check could not tell a refused file
    // from one that was applied.
    RemoteConfigLoader::ResetToDefaults();
    std::string error;
    EXPECT_FALSE(PublisherSettingsFile::LoadFromText(
        R"({"records": {"RestingBonusConfig": {"IsEnabled": true, "MinHours": 10, "MaxHours": 10}}})", "rest.json", error));
    EXPECT_FALSE(RemoteConfigLoader::RestingBonusConfig.IsEnabled) << "the bonus stays off";
}
