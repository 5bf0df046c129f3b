// The publisher's settings record: what the publishing services are told
// about this build and this player. The local facade reads it on every call,
// so a designer's settings file (loaded at start) switches cohorts and the
// China build without a rebuild.
#pragma once
#include <string>

struct PublisherSettings {
    // The A/B-test cohort handed to the game; "" is the default group.
    std::string PlayerCohort;
    // Built for the international stores. The China build is the one where
    // this is false.
    bool IsGlobalApp = true;
};
