// The placeholder a test advert shows: a screen canvas "TestAdvert" that
// covers the whole screen and takes every touch, with a "Test advert" title,
// the advert's kind and placement, a countdown on real time (so it runs out
// at time scale 0 as well) and, for a rewarded video, a Skip button. It lives
// with the objects that survive scene loads, so a level reload behind it
// does not cut it short.
//
// The publishing folder sits below the game's text table and sorting-order
// table, so the game hands both down once at start (SetLook); until then the
// English texts below are shown.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Text;

class TestAdvertView : public Component {
public:
    struct Look {
        int sortingOrder = 80;  // the game's advert order; it sets its own at start
        std::function<std::string()> title = [] { return std::string("Test advert"); };
        std::function<std::string(int seconds)> countdown = [](int s) { return std::to_string(s); };
        std::function<std::string()> skip = [] { return std::string("Skip"); };
        // The test banner's strip (TestBannerView).
        int bannerSortingOrder = 60;
        std::function<std::string()> banner = [] { return std::string("Test banner"); };
    };
    static void SetLook(Look look);
    static const Look& GetLook();

    // Opens a placeholder for `seconds` of real time. `onClosed(skipped)` runs
    // once when it closes: skipped is true when the player pressed Skip
    // (offered only when `skippable`). The view destroys itself on closing.
    static TestAdvertView* Open(const std::string& kind, const std::string& placement, float seconds, bool skippable,
                                std::function<void(bool skipped)> onClosed);

    // The gallery's picture: a rewarded test advert (the settings are put
    // back at once; the placeholder stays up for its time).
    static void RegisterGallery();

    float secondsLeft() const;
    // The Skip button's action: closes now, as skipped.
    void Skip();

    void Update() override;

private:
    void Close(bool skipped);
    void ShowCountdown();

    double m_OpenedAt = 0.0;
    float m_Seconds = 0.f;
    int m_Shown = -1;
    bool m_Closed = false;
    Text* m_Countdown = nullptr;
    std::function<void(bool)> m_OnClosed;
};
