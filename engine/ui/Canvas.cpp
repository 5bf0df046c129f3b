/*
 * Keeps the list of canvases and fits a root screen canvas to the window. UpdateRootGeometry saves
 * the object's local pose when it starts driving, writes the pose and size that map canvas units
 * to pixels, and notes what it wrote; Undrive needs both records to give the pose back.
 * LayoutInputsChanged compares the current inputs with those stored by RememberLayoutInputs, so
 * unchanged canvases can be passed over. Changes to the set of canvases raise g_SetVersion and
 * call UIChanges::Note.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform_internal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UISystem.h"

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
uint64_t g_NextOrder = 0;
uint32_t g_SetVersion = 1;
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Registry(); }
uint32_t Canvas::setVersion() { return g_SetVersion; }

void Canvas::Awake() {
    UI::Install();
    m_Order = ++g_NextOrder;
    Registry().push_back(this);
    ++g_SetVersion;
    UIChanges::Note();
    // Called for its side effect: it adds a RectTransform if the object has none.
    rectTransform();
    if (isRootCanvas()) UpdateRootGeometry();
}

void Canvas::OnEnable() {
    ++g_SetVersion;
    UIChanges::Note();
}
void Canvas::OnDisable() {
    ++g_SetVersion;
    UIChanges::Note();
}
void Canvas::OnTransformParentChanged() {
    ++g_SetVersion;
    UIChanges::Note();
    m_LayoutDirty = true;
}

void Canvas::OnDestroy() {
    std::erase(Registry(), this);
    ++g_SetVersion;
    UIChanges::Note();
}

RectTransform* Canvas::rectTransform() {
    // The cached component is not reused once it is being destroyed; the lookup below then finds
    // or adds another.
    if (RectTransform* r = m_Rect.get(); r && !r->IsDestroying()) return r;
    RectTransform* r = RectTransform::Of(gameObject());
    if (!r) r = gameObject()->AddComponent<RectTransform>();
    m_Rect = r;
    return r;
}

float Canvas::ScaleFor(Vector2 screen, Vector2 ref, float match) {
    // Without a positive size there is no ratio to take a logarithm of, so the scale falls back to
    // 1.
    if (screen.x <= 0.f || screen.y <= 0.f || ref.x <= 0.f || ref.y <= 0.f) return 1.f;
    // Blend in log space, so halfway between a 2x and a 0.5x fit is 1x.
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    // A 540x1920 window on a 1080x1920 reference gives lw = -1 and lh = 0; at match 0.5 the scale
    // is 2 to the power -0.5, about 0.71.
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(match));
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.f;
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, referenceResolution,
                    matchWidthOrHeight);
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

bool Canvas::isRootCanvas() const {
    // The cast is needed because rectTransform() may refill the cache or add the component.
    RectTransform* rt = const_cast<Canvas*>(this)->rectTransform();
    return rt->rootCanvas() == this;
}

const Canvas* Canvas::sortingCanvas() const {
    for (const Canvas* c = this; c;) {
        if (c->overrideSorting || c->isRootCanvas()) return c;
        // The search goes on from the parent, since a lookup from this object could find the same
        // canvas again. A parent without a RectTransform is searched through its game object
        // instead.
        Transform* p = c->transform()->parent();
        RectTransform* prt = p ? RectTransform::Of(p->gameObject()) : nullptr;
        c = prt ? prt->canvas() : (p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr);
    }
    return this;
}

void Canvas::Undrive() {
    if (!m_Driving) return;
    m_Driving = false;
    RectTransformInternal::SetDrivenSize(*rectTransform(), false);
    // Put back what the canvas changed, unless someone has set it since.
    Transform* t = transform();
    // Position, scale and rotation are judged one by one, so a new scale set by someone else
    // survives while the old position returns.
    if (t->localPosition() == m_WrotePosition) t->SetLocalPosition(m_SavedPosition);
    if (t->localScale() == m_WroteScale) t->SetLocalScale(m_SavedScale);
    if (t->localRotation() == m_WroteRotation) t->SetLocalRotation(m_SavedRotation);
}

bool Canvas::LayoutInputsChanged(int w, int h) const {
    const LayoutInputs& in = m_LaidFrom;
    if (!in.valid || m_LayoutDirty) return true;
    const Transform* t = transform();
    if (t->structureVersion() != in.structure || renderMode != in.mode) return true;
    // Not driving: a world canvas or one under another; the pass only lets
    // go of a canvas it drove, and being a root follows the structure.
    if (!m_Driving) return false;
    // Taken from the cache without creating anything; a lost RectTransform counts as a change, so
    // the layout pass can make a new one.
    RectTransform* rt = m_Rect.get();
    return !rt || rt->IsDestroying() || t->version() != in.pose || w != in.width || h != in.height ||
           referenceResolution != in.reference || matchWidthOrHeight != in.match || rt->pivot() != in.pivot ||
           rt->isDriven() != in.driven;
}

// UpdateRootGeometry sets the pivot and the driven flag noted here, so a record taken before it
// could already be out of date on the next comparison.
void Canvas::RememberLayoutInputs(int w, int h) {
    LayoutInputs& in = m_LaidFrom;
    const Transform* t = transform();
    RectTransform* rt = rectTransform();
    in.valid = true;
    in.structure = t->structureVersion();
    in.pose = t->version();
    in.mode = renderMode;
    in.reference = referenceResolution;
    in.match = matchWidthOrHeight;
    in.width = w;
    in.height = h;
    in.pivot = rt->pivot();
    in.driven = rt->isDriven();
}

void Canvas::UpdateRootGeometry() {
    RectTransform* rt = rectTransform();
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) {
        Undrive();
        return;
    }
    Transform* t = transform();
    // Saved just on the change to driving: a later call would find the driven pose and overwrite
    // the original with it.
    if (!m_Driving) {
        m_Driving = true;
        m_SavedPosition = t->localPosition();
        m_SavedScale = t->localScale();
        m_SavedRotation = t->localRotation();
    }
    // A screen canvas's world space is the screen in pixels: its centre is
    // the window's centre and one canvas unit is scaleFactor pixels.
    float s = scaleFactor();
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vector3 wantPos{screen.x * 0.5f, screen.y * 0.5f, 0.f};
    // The transform is written where a value differs, so repeated calls with the same window leave
    // it alone.
    if (t->position() != wantPos) t->SetPosition(wantPos);
    Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    // Divides the parent's scale out so the canvas ends up at s in world space: s = 0.5 under a
    // parent scaled by 2 gives a local 0.25. A zero parent scale leaves s as it is.
    Vector3 wantScale{div(s, parentScale.x), div(s, parentScale.y), div(1.f, parentScale.z)};
    if (t->localScale() != wantScale) t->SetLocalScale(wantScale);
    if (!(t->rotation() == Quaternion::identity())) t->SetRotation(Quaternion::identity());
    // Read back as local values, because the position and rotation were set in world space and
    // Undrive compares local ones.
    m_WrotePosition = t->localPosition();
    m_WroteScale = t->localScale();
    m_WroteRotation = t->localRotation();
    rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a 540x960 window at scale 0.5 gives 1080x1920.
    RectTransformInternal::SetDrivenSize(*rt, true, {screen.x / s, screen.y / s});
}
