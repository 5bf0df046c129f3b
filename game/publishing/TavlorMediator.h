// The scene-side door to the rewarded-video part of Tavlor, for objects that
// are wired in scenes (the daily-reward cards). Lives in the start scene and
// survives every scene load; it only forwards.
#pragma once
#include <functional>

#include "game/foundation/SingletonMB.h"
#include "game/publishing/Tavlor.h"

class TavlorMediator : public SingletonMB<TavlorMediator> {
public:
    void Awake() override;

    bool IsRewardedVideoAvailable() const { return Tavlor::IsRewardedVideoAvailable(); }
    template <class C>
    void SubscribeOnRewardedVideoLoaded(C* obj, void (C::*method)(bool)) {
        Tavlor::SubscribeOnRewardedVideoLoaded(obj, method);
    }
    template <class C>
    void UnSubscribeOnRewardedVideoLoaded(C* obj, void (C::*method)(bool)) {
        Tavlor::UnSubscribeOnRewardedVideoLoaded(obj, method);
    }
    void ShowRewardedVideo(std::function<void(bool)> onComplete, const char* rewardedType) {
        Tavlor::ShowRewardedVideo(std::move(onComplete), rewardedType);
    }
};
