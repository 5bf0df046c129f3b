#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Time.h"
#include "engine/ui/Container.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransform_internal.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UIGeometry.h"

namespace {

// ---------------------------------------------------------------- walking

// What the canvas groups and masks above an element allow.
struct WalkState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool hasClip = false;
    Rect clip;
    bool hidden = false;
};

class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void OnGraphic(Graphic* g, const ScreenFrame& f, const WalkState& s) = 0;
    virtual void PushClip(const Rect&) {}
    virtual void PopClip() {}
    // Whether a subtree under this state can matter at all (a ray cast skips
    // what cannot be hit, drawing what cannot be seen).
    virtual bool Wants(const WalkState& s) const = 0;
};

// The UI components of an object: from its rect transform's cache, or, for
// the odd plain object in a UI tree, looked up afresh.
struct NodeParts {
    const RectTransformInternal::Lookups* l = nullptr;
    RectTransformInternal::Lookups plain;
    const RectTransformInternal::Lookups& get() const { return l ? *l : plain; }
};

void PartsOf(GameObject* go, NodeParts& out) {
    if (RectTransform* rt = RectTransform::Of(go)) {
        out.l = &RectTransformInternal::lookups(*rt);
        return;
    }
    out.l = nullptr;
    out.plain = RectTransformInternal::Lookups{};
    out.plain.groups = go->GetComponents<CanvasGroup>();
    out.plain.ownCanvas = go->GetComponent<Canvas>();
}

void ApplyGroups(const std::vector<CanvasGroup*>& groups, WalkState& st) {
    for (CanvasGroup* g : groups) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            st.alpha = 1.f;
            st.blocksRaycasts = true;
            st.interactable = true;
        }
        st.alpha *= g->alpha;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
        st.interactable = st.interactable && g->interactable;
    }
}

bool MaskRect(GameObject* go, const RectTransformInternal::Lookups& l, const Canvas* root, const WorldPose* pose, Rect& out) {
    if (!l.mask || !l.mask->enabled()) return false;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) return false;
    ScreenFrame f = pose ? RectTransformInternal::screenFrame(*rt, root, *pose) : RectTransformInternal::screenFrame(*rt, root);
    out = f.valid ? f.ScreenBounds(rt->rect()) : Rect{};
    return true;
}

// What the objects above a nested canvas impose on it (groups, masks, a
// disabled canvas).
WalkState StateAbove(const Canvas* c, const Canvas* root) {
    std::vector<GameObject*> chain;
    for (Transform* t = c->transform()->parent(); t; t = t->parent()) chain.push_back(t->gameObject());
    WalkState st;
    NodeParts parts;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* go = *it;
        PartsOf(go, parts);
        const RectTransformInternal::Lookups& l = parts.get();
        if (l.ownCanvas && !l.ownCanvas->enabled()) st.hidden = true;
        ApplyGroups(l.groups, st);
        Rect r;
        if (MaskRect(go, l, root, nullptr, r)) {
            st.clip = st.hasClip ? IntersectRects(st.clip, r) : r;
            st.hasClip = true;
        }
    }
    return st;
}

void Walk(GameObject* go, const Canvas* root, WalkState st, Visitor& v, bool batchRoot, const WorldPose& pose) {
    if (!go->activeInHierarchy()) return;
    NodeParts parts;
    PartsOf(go, parts);
    const RectTransformInternal::Lookups& l = parts.get();
    if (Canvas* c = l.ownCanvas) {
        if (!batchRoot && c->overrideSorting && c->enabled()) return;  // draws as its own canvas
        if (!c->enabled()) return;
    }
    ApplyGroups(l.groups, st);
    if (!v.Wants(st)) return;  // a hidden screen: nothing below can show or be hit
    if (!l.graphics.empty()) {
        RectTransform* rt = RectTransform::Of(go);
        ScreenFrame f = rt ? RectTransformInternal::screenFrame(*rt, root, pose) : ScreenFrame::Of(pose, root);
        // By index: a graphic that adds a component while it is listed
        // refreshes the cache under us.
        if (f.valid)
            for (size_t i = 0; i < l.graphics.size(); ++i)
                if (Graphic* g = l.graphics[i]; g->enabled()) v.OnGraphic(g, f, st);
    }
    Rect mask;
    bool pushed = false;
    if (MaskRect(go, l, root, &pose, mask)) {
        st.clip = st.hasClip ? IntersectRects(st.clip, mask) : mask;
        st.hasClip = true;
        v.PushClip(st.clip);
        pushed = true;
    }
    // By index: a graphic never changes the tree while it is walked, but a
    // child list that grew is still read safely.
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* ch = children[i];
        if (ch->gameObject()->activeInHierarchy()) Walk(ch->gameObject(), root, st, v, false, pose.Child(ch));
    }
    if (pushed) v.PopClip();
}

// Canvases that draw on their own, in drawing order, sorted again only when
// the set of canvases or one's order changed.
struct BatchKey {
    Canvas* canvas;
    bool world;
    int sortingOrder;
    bool overrideSorting;
    bool operator==(const BatchKey&) const = default;
};
std::vector<Canvas*> g_Batches;
std::vector<BatchKey> g_BatchKeys;
uint32_t g_BatchesVersion = 0;
int g_BatchSorts = 0;

bool IsWorld(Canvas* c) {
    Canvas* root = c->rectTransform()->rootCanvas();
    return (root ? root : c)->renderMode == RenderMode::WorldSpace;
}

const std::vector<Canvas*>& Batches() {
    bool stale = g_BatchesVersion != Canvas::setVersion();
    if (!stale) {
        // sortingOrder, overrideSorting and renderMode are plain fields: compare them.
        size_t k = 0;
        for (Canvas* c : Canvas::all()) {
            if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
            if (k >= g_BatchKeys.size()) { stale = true; break; }
            const BatchKey& key = g_BatchKeys[k++];
            if (key.canvas != c || key.world != IsWorld(c) || key.sortingOrder != c->sortingOrder ||
                key.overrideSorting != c->overrideSorting) {
                stale = true;
                break;
            }
        }
        if (k != g_BatchKeys.size()) stale = true;
    }
    if (!stale) return g_Batches;
    ++g_BatchSorts;
    g_BatchesVersion = Canvas::setVersion();
    g_Batches.clear();
    g_BatchKeys.clear();
    for (Canvas* c : Canvas::all()) {
        if (!c->IsAlive() || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        g_BatchKeys.push_back({c, IsWorld(c), c->sortingOrder, c->overrideSorting});
        if (c->isRootCanvas() || c->overrideSorting) g_Batches.push_back(c);
    }
    std::stable_sort(g_Batches.begin(), g_Batches.end(), [](Canvas* a, Canvas* b) {
        bool wa = IsWorld(a), wb = IsWorld(b);
        if (wa != wb) return wa;  // world canvases under screen canvases
        return a->sortingOrder < b->sortingOrder;
    });
    return g_Batches;
}

template <class V>
void WalkAll(V& v) {
    // A visitor never adds or removes canvases.
    for (Canvas* c : Batches()) {
        Canvas* root = c->rectTransform()->rootCanvas();
        WalkState st = c->isRootCanvas() ? WalkState{} : StateAbove(c, root);
        if (st.hidden) continue;
        v.BeginCanvas(c);
        Walk(c->gameObject(), root, st, v, true, WorldPose::Of(c->transform()));
    }
}

// ---------------------------------------------------------------- drawing

class DrawVisitor final : public Visitor {
public:
    explicit DrawVisitor(DrawList& l) : list(l) {}
    void BeginCanvas(Canvas*) {}
    bool Wants(const WalkState& s) const override { return s.alpha > 0.001f; }
    void OnGraphic(Graphic* g, const ScreenFrame& f, const WalkState& s) override {
        if (s.alpha <= 0.001f) return;
        Rect r = g->rectTransform()->rect();
        GraphicPlacement at;
        at.center = f.ToScreen(r.center());
        at.size = {f.ex.magnitude() * r.width, f.ey.magnitude() * r.height};
        at.rotation = f.rotation();
        at.pixelScale = f.pixelScale();
        at.alpha = s.alpha;
        Rect bounds = f.ScreenBounds(r);
        Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        Rect visible = s.hasClip ? IntersectRects(screen, s.clip) : screen;
        if (IntersectRects(bounds, visible).width <= 0.f && bounds.width > 0.f) return;  // off screen or clipped away
        g->Populate(list, at);
    }
    void PushClip(const Rect& r) override { list.Add(DrawCommand::Kind::PushClip).rect = r; }
    void PopClip() override { list.Add(DrawCommand::Kind::PopClip); }
    DrawList& list;
};

// ---------------------------------------------------------------- ray casts

class RaycastVisitor final : public Visitor {
public:
    RaycastVisitor(Vector2 p, std::vector<UIRaycastResult>& out) : point(p), results(out) {}
    void BeginCanvas(Canvas* c) { canvas = c; }
    // A hidden screen (a group at alpha 0 or not interactable) lets the
    // pointer through and is not walked. Below a group that only stops
    // blocking the walk goes on: a group that ignores its parents may block
    // again. (A popup keeps its backdrop out of the fading group, so it holds
    // the touches below from its first frame.)
    bool Wants(const WalkState& s) const override {
        return canvas->receivesRaycasts && s.interactable && s.alpha > 0.001f;
    }
    void OnGraphic(Graphic* g, const ScreenFrame& f, const WalkState& s) override {
        int d = depth++;
        if (!g->raycastTarget || !s.blocksRaycasts || !Wants(s)) return;
        if (s.hasClip && !s.clip.Contains(point)) return;
        Vector2 local;
        if (!f.ToLocal(point, local) || !g->rectTransform()->rect().Contains(local)) return;
        results.push_back({g->gameObject(), g, canvas, g->gameObject()->layer(), d});
    }
    Vector2 point;
    std::vector<UIRaycastResult>& results;
    Canvas* canvas = nullptr;
    int depth = 0;
};

// ---------------------------------------------------------------- layout

void SyncTree(Transform* t) {
    if (RectTransform* r = RectTransform::Of(t->gameObject())) RectTransformInternal::SyncFromTransform(*r);
    for (Transform* ch : t->children()) SyncTree(ch);
}

void WriteTree(Transform* t) {
    if (RectTransform* r = RectTransform::Of(t->gameObject()); r && !r->isDriven()) RectTransformInternal::WriteTransform(*r);
    for (Transform* ch : t->children()) WriteTree(ch);
}

// ---------------------------------------------------------------- events

// The components of an object that implement H, found once.
template <class H>
struct Receivers {
    std::vector<std::pair<Ref<Component>, H*>> list;
    void Find(GameObject* target) {
        list.clear();
        if (!target || !target->IsAlive()) return;
        for (auto& c : target->components())
            if (auto* h = dynamic_cast<H*>(c.get())) list.emplace_back(c.get(), h);
    }
    template <class F>
    void Call(F call) const {
        auto copy = list;  // a handler may add or remove receivers
        for (auto& [ref, h] : copy)
            if (Component* c = ref.get(); c && !c->IsDestroying() && c->isActiveAndEnabled()) call(h);
    }
};

struct PressState {
    bool down = false;
    Ref<GameObject> press;  // took the press (down handler, else click handler)
    Ref<GameObject> drag;   // nearest drag handler above the pressed element
    Vector2 pressPosition;
    Vector2 last;
    bool eligibleForClick = false;
    bool dragging = false;
    // The drag handlers, found when the drag begins: a drag calls them every frame.
    Receivers<IDragHandler> dragReceivers;
};

PressState g_Press;
DrawList g_DrawList;
std::vector<UIRaycastResult> g_Hits;

template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* g = from; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        for (auto& c : g->components())
            if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    return nullptr;
}

template <class H, class F>
void Execute(GameObject* target, F call) {
    Receivers<H> r;
    r.Find(target);
    r.Call(call);
}

GameObject* TopHit(Vector2 p) {
    UI::Raycast(p, g_Hits);
    return g_Hits.empty() ? nullptr : g_Hits.front().gameObject;
}

void PointerDown(Vector2 p) {
    PressState& s = g_Press;
    s = PressState{};
    s.down = true;
    s.pressPosition = s.last = p;
    s.eligibleForClick = true;
    GameObject* hit = TopHit(p);
    PointerEventData e;
    e.position = e.pressPosition = p;
    e.pointerCurrentRaycast = hit;
    GameObject* downObj = FindHandler<IPointerDownHandler>(hit);
    GameObject* press = downObj ? downObj : FindHandler<IPointerClickHandler>(hit);
    s.press = press;
    s.drag = FindHandler<IDragHandler>(hit);
    e.pointerPress = press;
    Execute<IPointerDownHandler>(downObj, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
}

void PointerMove(Vector2 p) {
    PressState& s = g_Press;
    if (!s.down) return;
    PointerEventData e;
    e.position = p;
    e.pressPosition = s.pressPosition;
    e.delta = p - s.last;
    e.pointerPress = s.press.get();
    s.last = p;
    GameObject* drag = s.drag.get();
    if (drag && !s.dragging && (p - s.pressPosition).magnitude() >= UI::dragThreshold) {
        s.dragging = true;
        e.dragging = true;
        // The drag starts from where the press was, so no movement is lost.
        PointerEventData begin = e;
        begin.position = s.pressPosition;
        begin.delta = Vector2::zero();
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(begin); });
        s.dragReceivers.Find(drag);
        e.delta = p - s.pressPosition;
        if (GameObject* press = s.press.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
            s.press.Reset();
            s.eligibleForClick = false;
            e.pointerPress = nullptr;
        }
    }
    if (s.dragging) {
        e.dragging = true;
        if (s.drag) s.dragReceivers.Call([&](IDragHandler* h) { h->OnDrag(e); });
    }
}

void PointerUp(Vector2 p) {
    PressState& s = g_Press;
    if (!s.down) return;
    if (p != s.last) PointerMove(p);
    PointerEventData e;
    e.position = p;
    e.pressPosition = s.pressPosition;
    e.pointerPress = s.press.get();
    e.dragging = s.dragging;
    GameObject* hit = TopHit(p);
    e.pointerCurrentRaycast = hit;
    GameObject* press = s.press.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    if (press && s.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
    if (s.dragging) Execute<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(e); });
    s = PressState{};
}

UISystem g_System;

}  // namespace

// ---------------------------------------------------------------- UI

void UI::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::Install();
    Engine::AddSystem(&g_System, UISystem::kOrder);
}

// The draw list is built when someone asks for it (the renderer, a test), at
// most once a frame: headless runs that never draw spend nothing on it.
static int g_DrawListFrame = -1;

DrawList& UI::FrameDrawList() {
    if (g_DrawListFrame != Time::frameCount()) {
        g_DrawListFrame = Time::frameCount();
        g_DrawList.Clear();
        DrawVisitor v(g_DrawList);
        WalkAll(v);
    }
    return g_DrawList;
}

static int g_Raycasts = 0;
int UI::raycastCount() { return g_Raycasts; }

void UI::Raycast(Vector2 p, std::vector<UIRaycastResult>& results) {
    ++g_Raycasts;
    results.clear();
    RaycastVisitor v(p, results);
    WalkAll(v);
    std::stable_sort(results.begin(), results.end(), [](const UIRaycastResult& a, const UIRaycastResult& b) { return a.depth > b.depth; });
}

std::vector<UIRaycastResult> UI::Raycast(Vector2 p) {
    std::vector<UIRaycastResult> r;
    Raycast(p, r);
    return r;
}

bool UI::IsPointerOverLayer(Vector2 p, int layer) {
    std::vector<UIRaycastResult> hits;
    Raycast(p, hits);
    return std::any_of(hits.begin(), hits.end(), [layer](const UIRaycastResult& h) { return h.layer == layer; });
}

void UI::Layout() {
    const std::vector<Canvas*>& canvases = Canvas::all();
    const int w = Screen::width(), h = Screen::height();
    // By index: nothing below creates canvases, but stay safe if one does.
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (!c->IsAlive() || c->IsDestroying()) continue;
        // A canvas whose window, scale settings, pose and place in the tree
        // are as it last laid out would do nothing (world canvases, nested
        // ones, and screen roots between window changes).
        if (!c->LayoutInputsChanged(w, h)) continue;
        // A new scale or root: the safe areas and containers look again.
        UIChanges::Note();
        LayOutCanvas(c);
        c->RememberLayoutInputs(w, h);
    }
    Container::RunLayoutPass();
}

void UI::LayOutCanvas(Canvas* c) {
    if (!c->isRootCanvas()) {
        c->UpdateRootGeometry();  // lets go of a canvas that was a screen root before
        c->ClearLayoutDirty();
        return;
    }
    if (c->isLayoutDirty()) {
        // Take over moves made since the last layout against the old
        // geometry, then follow the window, then write everything.
        SyncTree(c->transform());
        c->UpdateRootGeometry();
        WriteTree(c->transform());
        c->ClearLayoutDirty();
    } else {
        // A change of window size lays the tree out again by itself.
        c->UpdateRootGeometry();
    }
}

int UI::batchSorts() { return g_BatchSorts; }

void UI::Rebuild() {
    Layout();
    g_DrawListFrame = -1;  // drawn afresh when next asked for
}

// ---------------------------------------------------------------- UISystem

void UISystem::OnFrameStart() {
    for (const PointerEvent& e : Input::frameEvents()) {
        switch (e.type) {
            case PointerEvent::Type::Down: PointerDown(e.position); break;
            case PointerEvent::Type::Move: PointerMove(e.position); break;
            case PointerEvent::Type::Up: PointerUp(e.position); break;
        }
    }
}

void UISystem::OnLateUpdate() { UI::Rebuild(); }

void UISystem::OnReset() {
    g_Batches.clear();
    g_BatchKeys.clear();
    g_BatchesVersion = 0;
    SafeAreaPanel::SetScreenInsets({});
    SafeAreaPanel::SetBannerHeight(0.f);
    g_Press = PressState{};
    g_DrawList.Clear();
    g_DrawListFrame = -1;
    g_Hits.clear();
}
