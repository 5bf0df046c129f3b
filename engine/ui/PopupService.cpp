#include "engine/ui/PopupService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"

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
    // The popup's root always takes the touches (its backdrop covers the
    // screen from the first frame to the last); only the window fades, and
    // its buttons wake once it has opened. A group at alpha 0 or not
    // interactable blocks nothing, so the fade lives on the window's group.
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
    m_OpenBackdrop = backdrop;
    m_OpenName = request.name;
    m_OpenClosed = request.closed;
    m_Closing = false;

    const float dimAlpha = dim.a;
    Tween::To([backdrop] { return backdrop->color.a; }, [backdrop](float a) { backdrop->color.a = a; }, dimAlpha,
              fadeDuration)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(backdrop);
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
    ::Image* backdrop = m_OpenBackdrop;
    group->interactable = false;  // its buttons are done; the backdrop still holds the touches below
    Tweens::Kill(group);
    Tweens::Kill(backdrop);
    Tweens::Kill(group->transform());
    Tween::Scale(group->transform(), startScale, fadeDuration).SetEase(Ease::InQuad).SetUpdate(true).SetLink(group);
    Tween::To([backdrop] { return backdrop->color.a; }, [backdrop](float a) { backdrop->color.a = a; }, 0.f,
              fadeDuration)
        .SetEase(Ease::InQuad)
        .SetUpdate(true)
        .SetTarget(backdrop);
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
    m_OpenBackdrop = nullptr;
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

void PopupService::RegisterGallery() {
    GalleryRegistry::Register("Popup", {{"", [](std::string& error) {
        PopupService* popups = Instance();
        if (!popups) {
            error = "the scene has no popup service";
            return false;
        }
        popups->Show("Sample", [](RectTransform* window) {
            ::Image* card = UIBuilder::Image(window->transform(), "Card", Color::Hex(0xF8F9FA), window->sizeDelta());
            card->cornerRadius = 48.f;
            card->rectTransform()->Stretch();
            ::Text* title = UIBuilder::Text(card->transform(), "Title", "A popup", 96.f, {800, 140});
            title->bold = true;
            title->color = Color::Hex(0x22223B);
            title->rectTransform()->Place({0.5f, 1.f}, {0, -130}, {800, 140});
            ::Text* body = UIBuilder::Text(card->transform(), "Body", "It opens over a dimmed screen\nthat takes every tap below it.",
                                           52.f, {800, 220});
            body->color = Color::Hex(0x4A4E69);
            body->rectTransform()->Place({0.5f, 0.5f}, {0, 20}, {800, 220});
            ::Button* ok = UIBuilder::Button(card->transform(), "Ok", "OK", {460, 160}, Color::Hex(0x06D6A0));
            ok->rectTransform()->Place({0.5f, 0.f}, {0, 150}, {460, 160});
            if (::Text* label = ok->GetComponentInChildren<::Text>()) {
                label->bold = true;
                label->color = Color::white();
            }
            ok->onClick.Add(ok, [] {
                if (PopupService* p = Instance()) p->Close();
            });
        });
        return UIDriver::WaitUntilReady(popups->gameObject()->name() + "/Sample/Window/Card/Ok", 2.f, &error);
    }}});
}
