// The local publishing facade: fixed answers, start-up listeners, and the
// analytics events as a designer reads them in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/publishing/AnalyticsManager.h"
#include "game/publishing/HideForChina.h"
#include "game/publishing/Tavlor.h"

namespace {
// Resets the facade on both sides of a test, because its listeners, settings and start-up state
// are static and would otherwise reach the next test.
class TavlorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Tavlor::Reset();
        // Keeps the console quiet. The tests still expect LogCapture to see Debug lines at this
        // level.
        Debug::SetLevel(LogLevel::Warning);
    }
    void TearDown() override {
        Engine::Reset();
        Tavlor::Reset();
    }
};

// A component whose method can be subscribed by member pointer. It records its name, so a test
// sees who was called and in what order.
class Listener : public Component {
public:
    void Started() { calls.push_back(name()); }
    // Shared by the listeners so that calls from several of them land in one ordered list, which
    // can still be read after a listener is destroyed. It outlives a test too, so tests that use
    // it clear it first.
    static inline std::vector<std::string> calls;
};

Listener* MakeListener(const std::string& name) {
    auto* l = GameObject::Create(name)->AddComponent<Listener>();
    l->SetName(name);
    return l;
}
}  // namespace

TEST_F(TavlorTest, LocalAnswersAreFixed) {
    EXPECT_EQ(Tavlor::GetPlayerCohort(), "");
    EXPECT_FALSE(Tavlor::IsChinaApp());
    EXPECT_FALSE(Tavlor::IsInterstitialAvailable());
    EXPECT_FALSE(Tavlor::IsRewardedVideoAvailable());

    // A request without a callback has to be accepted and do nothing visible.
    Tavlor::RequestGdprApplicability(nullptr);
    bool answered = false, applies = false;
    // The answer arrives before the call returns, so the locals captured by reference can be
    // checked on the very next lines.
    Tavlor::RequestGdprApplicability([&](bool a) {
        answered = true;
        applies = a;
    });
    EXPECT_TRUE(answered);  // inside the call
    EXPECT_TRUE(applies);

    // Shows called anyway never call back.
    int callbacks = 0;
    Tavlor::ShowInterstitial([&] { ++callbacks; }, true, "pitstop_bar");
    // Neither a callback nor a placement name is required.
    Tavlor::ShowInterstitial(nullptr, false, nullptr);
    Tavlor::ShowRewardedVideo([&](bool) { ++callbacks; }, "RV_PitStop");
    Tavlor::ShowBanner([&](float) { ++callbacks; });
    // Ten frames give a callback that was put off to a later frame the chance to show itself.
    Engine::RunHeadless(10);
    EXPECT_EQ(callbacks, 0);

    LogCapture log;
    Tavlor::HideCrossPromo();
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Hide promo from custom Behavior"));
}

TEST_F(TavlorTest, StartUpListenersWaitThenRunOnceInOrder) {
    Listener::calls.clear();
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* stranger = MakeListener("stranger");
    Tavlor::SubscribeOnInitFinishedEvent(a, &Listener::Started);
    Tavlor::SubscribeOnInitFinishedEvent(b, &Listener::Started);
    // Removing a listener that was never added must leave the other two alone, hence the count of
    // 2 below.
    Tavlor::UnSubscribeOnInitFinishedEvent(stranger, &Listener::Started);  // never registered
    EXPECT_EQ(Tavlor::InitListenerCount(), 2);
    Engine::RunHeadless(200);
    EXPECT_TRUE(Listener::calls.empty());  // the local services never start

    Tavlor::ReportInitFinished();
    // The second report finds an empty list, because the first one took the listeners out as it
    // called them. That is what keeps a listener from running twice.
    Tavlor::ReportInitFinished();
    EXPECT_EQ(Listener::calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Tavlor::InitListenerCount(), 0);

    // A late subscriber can't wait for a report that has already gone by, so it is called inside
    // the subscription itself.
    Tavlor::SubscribeOnInitFinishedEvent(stranger, &Listener::Started);  // already started: at once
    EXPECT_EQ(Listener::calls, (std::vector<std::string>{"a", "b", "stranger"}));
}

TEST_F(TavlorTest, UnsubscribedAndDestroyedListenersAreNotCalled) {
    Listener::calls.clear();
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Tavlor::SubscribeOnInitFinishedEvent(a, &Listener::Started);
    Tavlor::SubscribeOnInitFinishedEvent(b, &Listener::Started);
    // The two listeners leave by different routes: one unsubscribes, while the other is destroyed
    // without doing so. The facade must not call into the destroyed one.
    Tavlor::UnSubscribeOnInitFinishedEvent(a, &Listener::Started);
    Object::Destroy(b->gameObject());
    // This frame lets the destruction finish before the start is reported.
    Engine::RunHeadless(1);
    Tavlor::ReportInitFinished();
    EXPECT_TRUE(Listener::calls.empty());
}

// The local services start on the frame after they are asked for, once; a
// silent service never reports, and a reset forgets a pending start.
TEST_F(TavlorTest, StartedServicesReportOnTheNextFrameUnlessSilent) {
    Listener::calls.clear();
    Tavlor::SubscribeOnInitFinishedEvent(MakeListener("a"), &Listener::Started);
    Tavlor::StartServices();
    // Asking twice before the frame must still lead to one report.
    Tavlor::StartServices();
    EXPECT_FALSE(Tavlor::IsInitFinished());  // not inside the call
    Engine::RunHeadless(1);
    EXPECT_TRUE(Tavlor::IsInitFinished());
    // Further frames, in which a second report from the doubled request would add another "a" to
    // the list.
    Engine::RunHeadless(2);
    EXPECT_EQ(Listener::calls, std::vector<std::string>{"a"});

    // Puts the started state back, so that the check after the next reset can tell whether the
    // pending report was really dropped.
    Tavlor::Reset();
    Tavlor::StartServices();
    Tavlor::Reset();  // the pending report goes with the reset
    Engine::RunHeadless(2);
    EXPECT_FALSE(Tavlor::IsInitFinished());

    // Stands for services that never answer: even 200 frames after the request, the start is not
    // reported.
    Tavlor::SimulateSilentServices(true);
    Tavlor::StartServices();
    Engine::RunHeadless(200);
    EXPECT_FALSE(Tavlor::IsInitFinished());
}

TEST_F(TavlorTest, AnalyticsEventsCarryTheirNamesPropertiesAndProviders) {
    LogCapture log;
    const std::string providers = "providers=[Mixpanel, GameAnalytics, OstrelAnalytics, FirebaseAnalytics]";
    // `line` is a part of the expected log line and not necessarily the whole, so some cases leave
    // out the prefix or the context at the end.
    struct Case {
        std::function<void()> send;
        std::string line;
    };
    // Three differences are easy to miss. Track names the four providers, while the ranking events
    // send null. SkinChanged takes the new ball, the old ball, the new cup and the old cup, but
    // its properties are logged in alphabetical order of their keys. GameOver and LevelPassed log
    // the same event and differ in levelComplete and in the properties.
    const Case cases[] = {
        {[] { AnalyticsManager::Track("CupSkinPurchased", {{"cup_name", "Mug"}}); },
         "[Tavlor] TrackCustomEvent \"CupSkinPurchased\" properties={\"cup_name\":\"Mug\"} type=null " + providers +
             " context=null"},
        {[] { AnalyticsManager::Track("Plain"); },
         "[Tavlor] TrackCustomEvent \"Plain\" properties=null type=null " + providers + " context=null"},
        {[] { AnalyticsManager::Top5000Reached(); },
         "[Tavlor] TrackCustomEvent \"Top5000Reached\" properties=null type=null providers=null context=null"},
        {[] { AnalyticsManager::Top2500Reached(); }, "\"Top2500Reached\" properties=null type=null providers=null"},
        {[] { AnalyticsManager::TopOneReached(); }, "\"TopOneReached\" properties=null type=null providers=null"},
        {[] { AnalyticsManager::MaxInTheTopReached(); }, "\"MaxInTheTopReached\" properties=null type=null providers=null"},
        {[] { AnalyticsManager::SkinChanged("Cherry", "Classic", "Mug", "Classic"); },
         "[Tavlor] TrackCustomEvent \"skin_select\" properties={\"current_ball\":\"Cherry\",\"current_cup\":\"Mug\","
         "\"previous_ball\":\"Classic\",\"previous_cup\":\"Classic\"} type=custom " + providers},
        {[] { AnalyticsManager::StartGame(12); }, "[Tavlor] OnGameStarted level=12 properties=null context=null"},
        {[] { AnalyticsManager::GameOver(3, 41); },
         "[Tavlor] OnGameFinished levelComplete=False score=41 level=3 properties=null context=null"},
        {[] { AnalyticsManager::LevelPassed(3, 90); },
         "[Tavlor] OnGameFinished levelComplete=True score=90 level=3 properties={\"ending_type\":\"Normal\"}"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.send();
        // Exactly one line per event. It is an assertion because the checks below read the first
        // line, which must exist.
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
        EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
    }
    // A hook that supplies the ending type. The table above ran without it and got "Normal".
    AnalyticsManager::EndingType = [] { return std::string("Pachinko"); };
    log.Clear();
    AnalyticsManager::LevelPassed(5, 10);
    EXPECT_TRUE(log.Contains("{\"ending_type\":\"Pachinko\"}"));
    // The hook is static, so it is removed again. Otherwise later tests would report "Pachinko" as
    // their ending.
    AnalyticsManager::EndingType = nullptr;
}

TEST_F(TavlorTest, ObjectsHiddenForChinaSwitchOffOnTheirFirstFrameOnly) {
    GameObject* everywhere = GameObject::Create("Everywhere");
    everywhere->AddComponent<HideForChina>();
    Engine::RunHeadless(1);
    EXPECT_TRUE(everywhere->activeSelf());

    // Changing the settings after the first object has run its first frame separates the two
    // claims: a later change is not picked up, and a new object is hidden.
    PublisherSettings china;
    china.IsGlobalApp = false;
    Tavlor::SetSettings(china);
    EXPECT_TRUE(Tavlor::IsChinaApp());
    Engine::RunHeadless(1);
    EXPECT_TRUE(everywhere->activeSelf());  // it already looked

    GameObject* global = GameObject::Create("GlobalOnly");
    global->AddComponent<HideForChina>();
    Engine::RunHeadless(1);
    EXPECT_FALSE(global->activeSelf());
}
