// The fading screen base of the game's screens, and the empty base every
// screen shares.
//
//   class LoseView : public View<LoseView> { ... };   // a fading scene singleton
//   View<>                                            // the empty base: no behaviour
//
// The empty base and the fading screen are one template: `View<>` (T = void)
// adds nothing to a component, so a screen that only needs to be "a view"
// (the drawer shop's controller) derives from it; `View<T>` derives from
// `View<>` and is the scene singleton of type T with the fade.
//
// The fade runs on unscaled time, so a screen fades at full speed while the
// game is sped up or stopped. Show() always starts a fade-in from alpha 0
// (also over a fade-out or a screen already up); Hide() starts a fade-out
// only when the screen is shown or being shown. While a fade runs the group
// takes no taps; at its end it takes them again if it faded in. A fade is
// first looked at on the frame after it began, so one of length 0 ends on
// that next frame.
#pragma once
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/SceneSingletonLookup.h"
#include "game/ui/ViewFade.h"

template <class T = void>
class View;

template <>
class View<void> : public Component {};

template <class T>
class View : public View<> {
public:
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    bool m_Visible = false;
    bool m_VisibleAtStart = false;
    CanvasGroup* m_Group = nullptr;
    float m_StartTime = 0.f;
    float m_Duration = 0.f;
    bool m_InTransition = false;
    bool m_InOrOut = false;

    // The scene's screen of type T (null when there is none).
    static T* Instance() {
        return foundation_detail::FindSceneSingleton<T>(s_Instance, s_Lock, "Several screens of one type in the scene: ",
                                                        foundation_detail::LiveInstances<T, View<T>>());
    }

    // Takes the group of its object and puts it in its start state.
    void Awake() override {
        m_Group = gameObject()->template GetComponent<CanvasGroup>();
        m_Visible = m_VisibleAtStart;
        if (m_Group) {
            m_Group->alpha = m_VisibleAtStart ? 1.f : 0.f;
            m_Group->interactable = m_VisibleAtStart;
            m_Group->blocksRaycasts = m_VisibleAtStart;
        }
    }
    virtual void Show() { Transition(true); }
    virtual void Hide() {
        if (m_Visible) Transition(false);
    }
    void Update() override {
        if (!m_InTransition || Time::frameCount() == m_StartFrame) return;
        if (!ViewFade::Step(m_Group, m_InOrOut, m_StartTime, m_Duration)) return;
        m_InTransition = false;
    }

protected:
    void Transition(bool in) {
        m_Visible = in;
        m_StartTime = Time::unscaledTime();
        m_StartFrame = Time::frameCount();
        m_InTransition = true;
        m_InOrOut = in;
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
