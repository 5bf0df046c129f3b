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
    Request request{name, std::move(build), Promise<>()};
    Promise<> closed = request.closed;
    if (!m_Open && m_Queue.empty()) Open(std::move(request));
    else m_Queue.push_back(std::move(request));
    return closed;
}

void PopupService::Open(Request request) {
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
    if (!m_Open && !m_Queue.empty()) {
        Request next = std::move(m_Queue.front());
        m_Queue.pop_front();
        Open(std::move(next));
    }
}

