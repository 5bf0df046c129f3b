// The speed-up button: shown 10 s after the pour starts for its cohort only,
// and never while the game already runs faster (the fever).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/publishing/Tavlor.h"
#include "game/ui/FSSpeedUp.h"

// Plays the timer through for each case in a fresh engine, checking the button just before and
// just after its ten seconds.
TEST(SpeedUpTest, ShownWhenItsTimerEndsOnlyForItsCohortAndAtNormalSpeed) {
    struct Case {
        const char* cohort;
        float timeScale;
        bool shown;
    } cases[] = {{"AB_SpeedUpButton", 1.f, true}, {"AB_SpeedUpButton", 3.f, false}, {"", 1.f, false}};
    for (const Case& c : cases) {
        Engine::Reset();
        PublisherSettings settings;
        settings.PlayerCohort = c.cohort;
        Tavlor::SetSettings(settings);
        GameObject* holder = GameObject::Create("SpeedUp");
        auto* speedUp = GameObject::Create("FSSpeedUp")->AddComponent<FSSpeedUp>();
        // The button is a separate object from the component, so hiding it does not stop the
        // timer. It starts hidden, so that being active later can only come from the timer.
        speedUp->m_Button = holder;
        holder->SetActive(false);
        Engine::RunHeadless(1, 1.f / 60.f);
        speedUp->StartTimer(10.f);
        Time::SetTimeScale(c.timeScale);
        // Frames are divided by the time scale to reach the same game time: 9.5 s take 570 frames
        // at scale 1 and about 190 at scale 3. The next run adds a little over 1 s, which passes
        // the 10 s mark.
        Engine::RunHeadless(static_cast<int>(9.5f / c.timeScale * 60.f), 1.f / 60.f);
        EXPECT_FALSE(holder->activeSelf()) << c.cohort << " before its time";
        Engine::RunHeadless(static_cast<int>(1.f / c.timeScale * 60.f) + 2, 1.f / 60.f);
        EXPECT_EQ(holder->activeSelf(), c.shown) << c.cohort << " at time scale " << c.timeScale;
        EXPECT_FALSE(speedUp->m_IsInit) << "the timer stops when it ends";
        if (c.shown) {
            speedUp->OnButtonClicked();
            EXPECT_FLOAT_EQ(Time::timeScale(), 3.f);
            EXPECT_FALSE(holder->activeSelf());
        }
        Time::SetTimeScale(1.f);
    }
    // The cohort is global state, so it is put back for the tests that follow.
    Tavlor::SetSettings({});
    Engine::Reset();
}
