// The publisher's settings record: what the publishing services are told
// about this build and this player. The local facade reads it on every call,
// so a designer's settings file (loaded at start) switches cohorts, the
// China build and the test adverts without a rebuild.
#pragma once
#include <string>

struct PublisherSettings {
    // The A/B-test cohort handed to the game; "" is the default group.
    std::string PlayerCohort;
    // Built for the international stores. The China build is the one where
    // this is false.
    bool IsGlobalApp = true;
    // Test adverts: every advert is available and shows as a labelled
    // placeholder, so designers and tests reach every advert-gated flow.
    bool TestAds = false;
    // Real seconds a placeholder stays up (it counts down on real time, so it
    // also closes at time scale 0).
    float TestAdSeconds = 2.f;
    // Real seconds between two interstitials that heed the pacing.
    float TestAdPacingSeconds = 30.f;
};
