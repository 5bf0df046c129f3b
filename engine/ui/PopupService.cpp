#include "engine/ui/PopupService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIBuilder.h"

namespace {
Ref<PopupService> g_Instance;
}

PopupService* PopupService::Create(int sortingOrder, const std::string& canvasName) {
    ::Canvas* canvas = UIBuilder::Canvas(canvasName, sortingOrder);
    return canvas->gameObject()->AddComponent<PopupService>();
}

PopupService* PopupService::Instance() { return g_Instance.get(); }

void PopupService::Awake() { g_Instance = Ref<PopupService>(this); }

void PopupService::OnDestroy() {
    if (g_Instance.get() == this) g_Instance = Ref<PopupService>();
    m_Queue.clear();
}

Promise<> PopupService::Show(const std::string& name, Builder build) {
    Request request{name, std::move(build), Promise<>(), false, Ref<Object>()};
    Promise<> closed = request.closed;
    if (!IsOpen() && m_Queue.empty()) Open(std::move(request));
    else m_Queue.push_back(std::move(request));
    return closed;
}

Promise<> PopupService::Reserve(const std::string& name, Object* holder) {
    Request request{name, nullptr, Promise<>(), true, Ref<Object>(holder)};
    Promise<> turn = request.closed;
    if (!IsOpen() && m_Queue.empty()) Open(std::move(request));
    else m_Queue.push_back(std::move(request));
    return turn;
}

void PopupService::Release(const std::string& name) {
    if (m_Held && m_OpenName == name) {
        m_Held = false;
        m_Holder = Ref<Object>();
        m_OpenName.clear();
        OpenNext();
        return;
    }
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it)
        if (it->reserved && it->name == name) {
            m_Queue.erase(it);
            return;
        }
}

void PopupService::Update() {
    // A screen destroyed while it held the turn would hold it for ever.
    if (m_Held && !m_Holder) Release(m_OpenName);
}

void PopupService::OpenNext() {
    while (!IsOpen() && !m_Queue.empty()) {
        Request next = std::move(m_Queue.front());
        m_Queue.pop_front();
        if (next.reserved && !next.holder) continue;  // its screen has gone while it waited
        Open(std::move(next));
    }
}

void PopupService::Open(Request request) {
    if (request.reserved) {
        m_Held = true;
        m_Holder = request.holder;
        m_OpenName = request.name;
        // Resolved last: the screen may show, or give its turn back, at once.
        request.closed.Resolve();
        return;
    }
    // The popup's root blocks from the first frame to the last: a group at
    // alpha 0 or not interactable would let taps through, so the fades are
    // on the backdrop's colour and on the window's own group, not on it.
    CanvasGroup* root = UIBuilder::Panel(transform(), request.name);
    ::Image* backdrop = UIBuilder::Image(root->transform(), "Backdrop", Color(dim.r, dim.g, dim.b, 0.f));
    backdrop->rectTransform()->Stretch();
    RectTransform* window = UIBuilder::Element(root->transform(), "Window", windowSize);
    window->transform()->SetLocalScale(Vector3(startScale, startScale, 1.f));
    CanvasGroup* group = window->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.f;
    group->interactable = false;  // until it has opened
    if (request.build) request.build(window);

    m_Open = root->gameObject();
    m_OpenGroup = group;
    m_OpenName = request.name;
    m_OpenClosed = request.closed;
    m_Closing = false;

    Tween::Fade(backdrop, dim.a, fadeDuration).SetEase(Ease::OutQuad).SetUpdate(true);
    Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f, fadeDuration)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(group)
        .OnComplete([group] { group->interactable = true; });
    Tween::Scale(window->transform(), 1.f, fadeDuration).SetEase(Ease::OutBack).SetUpdate(true).SetLink(group);
}

void PopupService::Close() {
    if (!m_Open || m_Closing) return;
    m_Closing = true;
    CanvasGroup* group = m_OpenGroup;
    group->interactable = false;  // its buttons are done; the backdrop still holds the touches below
    Tweens::Kill(group);
    Tweens::Kill(group->transform());
    if (Transform* back = m_Open->transform()->Find("Backdrop"))
        if (auto* backdrop = back->gameObject()->GetComponent<::Image>()) {
            Tweens::Kill(backdrop);
            Tween::Fade(backdrop, 0.f, fadeDuration).SetEase(Ease::InQuad).SetUpdate(true);
        }
    Tween::Scale(group->transform(), startScale, fadeDuration).SetEase(Ease::InQuad).SetUpdate(true).SetLink(group);
    Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, fadeDuration)
        .SetEase(Ease::InQuad)
        .SetUpdate(true)
        .SetTarget(group)
        .SetLink(this)
        .OnComplete([this] { Closed(); });
}

void PopupService::Closed() {
    Object::Destroy(m_Open);
    m_Open = nullptr;
    m_OpenGroup = nullptr;
    m_OpenName.clear();
    m_Closing = false;
    Promise<> closed = std::move(m_OpenClosed);
    m_OpenClosed = Promise<>();
    // Resolved first: a popup its continuation asks for still waits behind
    // those already asked for.
    closed.Resolve();
    OpenNext();
}

