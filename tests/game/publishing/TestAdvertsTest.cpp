// Test adverts: with the settings' switch on, every advert is available and
// shows as a placeholder that counts down on real time, takes every touch and
// calls back once when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "game/publishing/BannerManager.h"
#include "game/publishing/Tavlor.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
// Frame counts below are seconds times this rate.
constexpr int kFps = 60;

class TestAdvertsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The reset comes before the settings, because it would put the switch for test adverts
        // back to off.
        Tavlor::Reset();
        Debug::SetLevel(LogLevel::Warning);
        PublisherSettings s;
        s.TestAds = true;
        // Short enough to sit through: an advert lasts 120 frames, and the pacing between
        // interstitials is 30 seconds or 1800 frames.
        s.TestAdSeconds = 2.f;
        s.TestAdPacingSeconds = 30.f;
        Tavlor::SetSettings(s);
        // A screen under the adverts with a control of its own.
        Canvas* menu = UIBuilder::Canvas("Menu", 10);
        UIBuilder::Button(menu->transform(), "Play", "PLAY", {600, 300})->onClick.Add([this] { ++plays; });
        Settle();
    }
    void TearDown() override {
        UITest::TearDown();
        Tavlor::Reset();
    }
    // Looks for the placeholder in the interface itself, whereas Tavlor::IsShowingTestAdvert asks
    // the facade for its own state. The string takes the reason for a failed search, since finding
    // nothing is a normal answer here.
    static bool Showing() {
        std::string quiet;
        return UIDriver::Find("TestAdvert", &quiet) != nullptr;
    }
    int plays = 0;
};

class LoadListener : public Component {
public:
    void Loaded(bool available) { calls.push_back(available); }
    // Kept per listener, so a test can tell which of several was called, how often and with what
    // value.
    std::vector<bool> calls;
};
}  // namespace

TEST_F(TestAdvertsTest, WithoutTheSwitchNothingIsAvailableAndNothingCallsBack) {
    // Default settings replace those of the fixture, which turns the test adverts off.
    Tavlor::SetSettings({});
    int calls = 0;
    Tavlor::ShowRewardedVideo([&](bool) { ++calls; }, "RV_PitStop");
    Tavlor::ShowInterstitial([&] { ++calls; }, true, "InGameFS");
    auto* listener = GameObject::Create("L")->AddComponent<LoadListener>();
    Tavlor::SubscribeOnRewardedVideoLoaded(listener, &LoadListener::Loaded);
    // Ten seconds is far longer than an advert lasts here, so a callback that was merely late
    // would be counted.
    Frames(10 * kFps);
    EXPECT_FALSE(Tavlor::IsRewardedVideoAvailable());
    EXPECT_FALSE(Tavlor::IsInterstitialAvailable());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(Showing());
}

TEST_F(TestAdvertsTest, AnAdvertAtTimeScaleZeroClosesAfterItsRealSecondsAndCallsBackOnce) {
    EXPECT_TRUE(Tavlor::IsRewardedVideoAvailable());
    EXPECT_TRUE(Tavlor::IsInterstitialAvailable());
    struct Case {
        bool rewarded;
        const char* logged;
    };
    for (const Case c : {Case{true, "[Tavlor] test advert: rewarded RV_PitStop"},
                         Case{false, "[Tavlor] test advert: interstitial (no placement)"}}) {
        // The game may be paused while an advert is up. If the countdown used scaled time, it
        // would never end and the checks below would fail.
        Time::SetTimeScale(0.f);
        LogCapture log;
        std::vector<bool> calls;
        if (c.rewarded) Tavlor::ShowRewardedVideo([&](bool earned) { calls.push_back(earned); }, "RV_PitStop");
        else Tavlor::ShowInterstitial([&] { calls.push_back(true); }, true, nullptr);
        EXPECT_TRUE(calls.empty()) << "never inside the show call";
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged)) << c.logged;
        ASSERT_TRUE(Showing());
        EXPECT_EQ(UIDriver::Find("TestAdvert/Panel/Skip") != nullptr, c.rewarded) << "only a video can be skipped";
        // 114 frames are 1.9 seconds, just short of the end. The countdown rounds up, so the
        // remaining 0.1 seconds still read "1". The 8 frames after that make 122, or 2.03 seconds,
        // which is past the end.
        Frames(2 * kFps - 6);
        EXPECT_TRUE(calls.empty()) << "still counting down";
        EXPECT_EQ(UIDriver::Find("TestAdvert/Panel/Countdown")->GetComponent<Text>()->text, "1");
        Frames(8);
        EXPECT_EQ(calls, std::vector<bool>{true}) << "rewarded: the reward is granted";
        // Another second, in which a repeated callback or a placeholder that stayed open would
        // show.
        Frames(kFps);
        EXPECT_FALSE(Showing());
        EXPECT_EQ(calls.size(), 1u);
        // The time scale is global, so it goes back to normal for whatever runs next.
        Time::SetTimeScale(1.f);
    }
}

TEST_F(TestAdvertsTest, SkippingAVideoGrantsNoReward) {
    std::vector<bool> calls;
    Tavlor::ShowRewardedVideo([&](bool earned) { calls.push_back(earned); }, nullptr);
    Frames(1);  // laid out
    std::string why;
    ASSERT_TRUE(UIDriver::WaitUntilReady("TestAdvert/Panel/Skip", 1.f, &why)) << why;
    ASSERT_TRUE(UIDriver::Tap("TestAdvert/Panel/Skip", &why)) << why;
    Frames(5);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_FALSE(Showing());
    // Runs past the two seconds the video would have lasted, to show that skipping also ended its
    // countdown and no second answer follows.
    Frames(3 * kFps);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TestAdvertsTest, ThePlaceholderTakesEveryTap) {
    Tavlor::ShowRewardedVideo(nullptr, "RV_PitStop");
    Frames(1);
    std::string why;
    // The driver refuses to tap a covered control and names what covers it, which here must be the
    // advert's backdrop.
    EXPECT_FALSE(UIDriver::Tap("Menu/Play", &why));
    EXPECT_NE(why.find("TestAdvert/Backdrop"), std::string::npos) << why;
    Vector2 play;
    ASSERT_TRUE(UIDriver::Centre("Menu/Play", play));
    // Sends the touch by position, without the driver's check for covered controls, so this time
    // the interface itself has to stop it.
    ScriptedPointer::Tap(play);
    Frames(10);
    EXPECT_EQ(plays, 0) << "a raw touch on the control under the advert reaches nothing";

    // The limit of four seconds is twice the length of the advert, so a placeholder that never
    // closes fails the test instead of hanging it.
    Engine::RunHeadlessUntil([] { return !Tavlor::IsShowingTestAdvert(); }, 4 * kFps);
    Frames(1);
    ASSERT_TRUE(UIDriver::Tap("Menu/Play", &why)) << why;
    Frames(3);
    EXPECT_EQ(plays, 1) << "the advert gone, the screen takes taps again";
}

TEST_F(TestAdvertsTest, EachLoadListenerIsCalledOnceWithTrueOnTheNextFrame) {
    auto* kept = GameObject::Create("Kept")->AddComponent<LoadListener>();
    auto* left = GameObject::Create("Left")->AddComponent<LoadListener>();
    auto* gone = GameObject::Create("Gone")->AddComponent<LoadListener>();
    // Three listeners start out equal, then one unsubscribes and one is destroyed before the frame
    // in which the call is due. The destroyed one is not read afterwards, as its list is gone with
    // it.
    for (LoadListener* l : {kept, left, gone}) Tavlor::SubscribeOnRewardedVideoLoaded(l, &LoadListener::Loaded);
    Tavlor::UnSubscribeOnRewardedVideoLoaded(left, &LoadListener::Loaded);
    Object::Destroy(gone->gameObject());
    EXPECT_TRUE(kept->calls.empty()) << "never inside the call";
    Frames(1);
    EXPECT_EQ(kept->calls, std::vector<bool>{true});
    Frames(kFps);
    EXPECT_EQ(kept->calls.size(), 1u);
    EXPECT_TRUE(left->calls.empty());
}

TEST_F(TestAdvertsTest, APacedOutInterstitialCompletesOnTheNextFrameWithoutAPlaceholder) {
    int first = 0, paced = 0, forced = 0, later = 0;
    // The second argument says whether to ignore the pacing. No interstitial has been shown yet in
    // this test, so this one opens even though it respects the pacing.
    Tavlor::ShowInterstitial([&] { ++first; }, false, "InGameFS");
    Engine::RunHeadlessUntil([&] { return first > 0; }, 4 * kFps);
    ASSERT_EQ(first, 1);

    // Within 30 seconds of the first one no placeholder opens, but the callback still comes, so a
    // caller waiting for it can carry on.
    Tavlor::ShowInterstitial([&] { ++paced; }, false, "InGameFS");
    Tavlor::ShowInterstitial(nullptr, false, "pitstop_bar");  // a null callback is fine
    EXPECT_EQ(paced, 0) << "never inside the show call";
    EXPECT_FALSE(Tavlor::IsShowingTestAdvert());
    Frames(1);
    EXPECT_EQ(paced, 1);
    EXPECT_FALSE(Showing());

    Tavlor::ShowInterstitial([&] { ++forced; }, true, "Pachinko_FS");
    EXPECT_TRUE(Tavlor::IsShowingTestAdvert()) << "ignoring the pacing shows it";
    Engine::RunHeadlessUntil([&] { return forced > 0; }, 4 * kFps);

    // A full 30 seconds after the forced advert has closed, so the pacing has run out whether it
    // counts from the opening or the closing of that advert.
    Frames(30 * kFps);  // past the pacing, counted from the forced one
    Tavlor::ShowInterstitial([&] { ++later; }, false, "InGameFS");
    EXPECT_TRUE(Tavlor::IsShowingTestAdvert());
    Engine::RunHeadlessUntil([&] { return later > 0; }, 4 * kFps);
    // Looks at the four counters together at the end, so a callback that fired a second time at
    // some later point is caught too.
    EXPECT_EQ((std::vector<int>{first, paced, forced, later}), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(TestAdvertsTest, AShowWhileOneIsUpWaitsItsTurn) {
    std::vector<std::string> calls;
    Tavlor::ShowRewardedVideo([&](bool) { calls.push_back("video"); }, "RestingBonusRV");
    Tavlor::ShowInterstitial([&] { calls.push_back("interstitial"); }, true, nullptr);
    // Counts the adverts in the queue, without the one on screen.
    EXPECT_EQ(Tavlor::WaitingTestAdverts(), 1);
    // 125 frames are about 2.08 seconds, so the first advert has ended and the second has just
    // begun. Another 125 bring the total to about 4.17 seconds, past the end of both.
    Frames(2 * kFps + 5);
    EXPECT_EQ(calls, std::vector<std::string>{"video"});
    EXPECT_TRUE(Tavlor::IsShowingTestAdvert()) << "the second opens as the first closes";
    Frames(2 * kFps + 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"video", "interstitial"}));
    Frames(kFps);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(Showing());
}

TEST_F(TestAdvertsTest, TheBannerIsOneStripAlongTheBottomAndEachRequestHearsItsHeightOnTheNextFrame) {
    // Starts before the first request, so the count of banner lines further down covers both
    // requests.
    LogCapture log;
    std::vector<float> heights;
    Tavlor::ShowBanner([&](float h) { heights.push_back(h); });
    EXPECT_TRUE(heights.empty()) << "never inside the show call";
    Frames(1);
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_GT(heights[0], 0.f);
    // A second request for the banner, this time through the component that the game uses, while
    // the strip is already up.
    auto* manager = GameObject::Create("Banner")->AddComponent<BannerManager>();
    std::vector<float> shown;
    manager->OnBannerShow.Add([&](float h) { shown.push_back(h); });
    Frames(3);  // its first frame asks, the next one hears
    // Comparing the whole lists checks two things at once: the manager heard exactly one height,
    // and it is the one the first request got.
    EXPECT_EQ(shown, heights) << "the same strip, the same height";
    EXPECT_EQ(log.Count("[Tavlor] test advert: banner"), 1) << "one strip, logged once";
    Vector2 bottom, play;
    ASSERT_TRUE(UIDriver::Centre("TestBanner/SafeArea/Column/Strip", bottom));
    ASSERT_TRUE(UIDriver::Centre("Menu/Play", play));
    EXPECT_LT(bottom.y, play.y) << "along the bottom edge";
    // The centre of the strip lies lower than the reported height, which fits a height measured up
    // from the bottom edge of the screen.
    EXPECT_LT(bottom.y, heights[0]);
    std::string why;
    EXPECT_TRUE(UIDriver::Tap("Menu/Play", &why)) << "the strip covers nothing else: " << why;

    // Without the switch nothing shows and nothing calls back.
    Tavlor::Reset();
    // One frame for the old strip to go away, so the search at the end can't find what is left of
    // it.
    Frames(1);
    int calls = 0;
    Tavlor::ShowBanner([&](float) { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UIDriver::Find("TestBanner", &why), nullptr);
}
