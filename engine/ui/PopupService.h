// Popups, one at a time: each opens over a dimmed backdrop that takes every
// touch meant for what lies below, fading in and growing to its size; closes
// the same way backwards; and the promise Show returned resolves once it has
// gone. A popup asked for while another is open waits its turn, in the order
// asked. The fades run on unscaled time, so a popup opens at time scale 0.
//
//   PopupService* popups = PopupService::Create(SortingOrders::Popup);   // in the scene
//   popups->Show("Gift", [](RectTransform* window) { ...build the content... })
//         .Then([] { ...after it has closed... });
//   popups->Close();                                   // e.g. from its button
//
// Each popup is "<canvas>/<name>" with "Backdrop" (the dim, stretched over
// the screen, taking touches from the first frame to the last) and "Window"
// (a centred element of `windowSize` with its own canvas group, that the
// builder fills); its controls are interactable once it has opened.
// A card screen with a canvas of its own waits its turn in the same queue:
// Reserve resolves when its turn comes (at once when nothing is open or
// waiting), the screen shows itself then and calls Release once it has gone.
// While it holds the turn, openName() is its name and IsOpen() is true, so
// nothing else opens over it; a holder destroyed without releasing frees the
// turn on the next frame.
//
//   popups->Reserve("Bonus", this).Then(this, [this] { ...show... });
//   ...once it has closed: popups->Release("Bonus");
//
// The service lives in one scene: when the scene goes, popups still waiting
// never open and their promises stay pending.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/promise/Promise.h"

class CanvasGroup;
class GameObject;
class RectTransform;

class PopupService : public Component {
public:
    using Builder = std::function<void(RectTransform* window)>;

    // The backdrop's colour: dark enough that the popup reads over any level.
    Color dim{0.f, 0.f, 0.f, 0.65f};
    float fadeDuration = 0.2f;   // seconds of real time, each way
    float startScale = 0.85f;    // the window grows from this to 1 as it opens
    Vector2 windowSize{900.f, 900.f};

    // A screen canvas named `canvasName` carrying the service, at `sortingOrder`.
    static PopupService* Create(int sortingOrder, const std::string& canvasName = "Popups");
    // The service of the loaded scene, null when there is none.
    static PopupService* Instance();

    // Opens the popup now, or once those before it have closed.
    Promise<> Show(const std::string& name, Builder build);
    // Closes the popup on screen (nothing when none is open or it is closing,
    // or when a screen of its own holds the turn).
    void Close();

    // A turn for a screen of `holder`'s own: resolves when it comes.
    Promise<> Reserve(const std::string& name, Object* holder);
    // Ends the turn `name` holds, or takes it out of the queue while it still
    // waits (its promise then never resolves); nothing for any other name.
    void Release(const std::string& name);

    bool IsOpen() const { return m_Open != nullptr || m_Held; }
    // The popup on screen ("" when none), and how many wait behind it.
    const std::string& openName() const { return m_OpenName; }
    int waiting() const { return static_cast<int>(m_Queue.size()); }
    // The open popup's root object (null when none).
    GameObject* openPopup() const { return m_Open; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Request {
        std::string name;
        Builder build;
        Promise<> closed;  // for a reserved turn: resolved when it comes
        bool reserved = false;
        Ref<Object> holder;
    };
    void Open(Request request);
    void Closed();
    void OpenNext();

    std::deque<Request> m_Queue;
    GameObject* m_Open = nullptr;
    CanvasGroup* m_OpenGroup = nullptr;
    std::string m_OpenName;
    Promise<> m_OpenClosed;
    bool m_Closing = false;
    bool m_Held = false;  // a screen of its own holds the turn
    Ref<Object> m_Holder;
};
