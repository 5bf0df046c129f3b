// The pickup event's panel on the main menu: its progress and the time
// left, "23h 59m 59s", counting down every frame. The countdown is whole
// seconds in integer arithmetic and stops at "0h 0m 0s".
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PickupEventsProgressView;
class Text;

class PickupEventsMainMenuScreen : public Component {
public:
    static constexpr const char* kCanvasName = "PickupEventsMenu";
    Ref<PickupEventsProgressView> progressView;
    Ref<Text> countdownText;

    void Show(bool show);
    bool IsShown() const;
    void SetCountdown(double seconds);
    double Countdown() const { return m_Seconds; }
    // "{0}h {1}m {2}s" of the whole seconds left (rounded up, never below 0).
    static std::string CountdownText(double seconds);

    void Update() override;

    static PickupEventsMainMenuScreen* Create();

private:
    double m_Seconds = 0.0;
};
