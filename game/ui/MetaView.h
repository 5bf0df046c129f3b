// The fading popup base (the settings kit's pop-up is built on it): a scene
// singleton of type T that starts hidden, fades in on Show and out on Hide,
// and tells its listeners.
//
//   OnShow                after a fade-in has begun
//   OnHide                after Hide, whether or not a fade-out began (a
//                         hidden popup asked to hide still says so)
//   OnTransitionFinished  when a fade ends
//
// Its fades run on unscaled time like View's, so a popup opened while the
// game is stopped (time scale 0) does not stay half-faded.
#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/SceneSingletonLookup.h"
#include "game/ui/ViewFade.h"

template <class T>
class MetaView : public Component {
public:
    Event<> OnHide;
    Event<> OnShow;
    Event<> OnTransitionFinished;
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    CanvasGroup* m_Group = nullptr;  // set when built
    bool m_Visible = false;
    float m_StartTime = 0.f;
    float m_Duration = 0.f;
    bool m_InTransition = false;

    static T* Instance() {
        return foundation_detail::FindSceneSingleton<T>(s_Instance, s_Lock, "Several popups of one type in the scene: ",
                                                        foundation_detail::LiveInstances<T, MetaView<T>>());
    }

    void Awake() override { Init(); }
    // Hidden: no alpha, no taps.
    virtual void Init() {
        m_Visible = false;
        if (m_Group) {
            m_Group->alpha = 0.f;
            m_Group->interactable = false;
            m_Group->blocksRaycasts = false;
        }
    }
    // `callerFilePath` names who opened it, for the log.
    virtual void Show(const std::string& callerFilePath = "") {
        (void)callerFilePath;
        Transition(true);
        OnShow.Invoke();
    }
    virtual void Hide() {
        if (m_Visible) Transition(false);
        OnHide.Invoke();
    }
    void Update() override {
        if (!m_InTransition || Time::frameCount() == m_StartFrame) return;
        if (!ViewFade::Step(m_Group, m_Visible, m_StartTime, m_Duration)) return;
        m_InTransition = false;
        OnTransitionFinished.Invoke();
    }

protected:
    void Transition(bool in) {
        m_Visible = in;
        m_StartTime = Time::unscaledTime();
        m_StartFrame = Time::frameCount();
        m_InTransition = true;
        m_Duration = in ? m_FadeInDuration : m_FadeOutDuration;
        ViewFade::Begin(m_Group);
    }

private:
    int m_StartFrame = -1;
    // T's instances listed, so that a lookup searches nothing while there is at most one.
    foundation_detail::SceneSingletonEntry<T> m_SingletonEntry{this};
    static inline Ref<T> s_Instance;
    static inline std::mutex s_Lock;
};
