/*
 * Works out a UI element's rectangle from its parent, anchors, pivot and size, and keeps it in
 * step with the Transform's local position, which other code may move too. The geometry setters
 * first read back such a move, then change their field, then write the position again, for the
 * whole subtree when the shape changed. Minimum sizes are cached and invalidated upwards through
 * containers, and SetLayoutRect takes the place a layout gives the element. Component and canvas
 * lookups are cached until the structure version changes.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Container.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UIGeometry.h"

// ---------------------------------------------------------------- lookups

RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go) return nullptr;
    // The exact type is compared, so a class derived from RectTransform is not found here.
    for (auto& c : go->components())
        if (typeid(*c) == typeid(RectTransform) && !c->IsDestroying()) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

namespace {
Vector2 Max2(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

// Nearest and outermost canvases at or above `t`, through the caches of the
// rect transforms on the way (plain objects in between are looked at directly).
Canvas* NearestCanvasFrom(const Transform* t) {
    // The first rect transform met ends the walk, since its own lookup already covers everything
    // above it.
    for (; t; t = t->parent()) {
        if (RectTransform* rt = RectTransform::Of(t->gameObject())) return rt->canvas();
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}
Canvas* RootCanvasFrom(const Transform* t) {
    if (!t) return nullptr;
    if (RectTransform* rt = RectTransform::Of(t->gameObject())) return rt->rootCanvas();
    // The ancestors are asked first, so a canvas on this object counts only when there is none
    // above it.
    Canvas* above = RootCanvasFrom(t->parent());
    return above ? above : t->gameObject()->GetComponent<Canvas>();
}
}  // namespace

const RectTransform::Lookups& RectTransform::lookups() const {
    Lookups& l = m_Lookups;
    const Transform* t = transform();
    if (l.version == t->structureVersion()) return l;
    // Starting from an empty record keeps the lists of graphics and groups from growing at each
    // rebuild, and drops pointers to components that have gone.
    l = Lookups{};
    l.version = t->structureVersion();
    // One pass of casts over the object's components, only after a change.
    for (auto& c : gameObject()->components()) {
        if (c->IsDestroying()) continue;
        Component* p = c.get();
        if (auto* g = dynamic_cast<Graphic*>(p)) {
            l.graphics.push_back(g);
            if (!l.text) l.text = dynamic_cast<Text*>(p);
            if (!l.image) l.image = dynamic_cast<Image*>(p);
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(p)) {
            l.groups.push_back(cg);
        } else if (auto* cv = dynamic_cast<Canvas*>(p)) {
            if (!l.ownCanvas) l.ownCanvas = cv;
        } else if (auto* m = dynamic_cast<RectMask2D*>(p)) {
            if (!l.mask) l.mask = m;
        } else if (auto* k = dynamic_cast<Container*>(p)) {
            if (!l.container) l.container = k;
        }
    }
    const Transform* parent = t->parent();
    l.parentRect = parent ? Of(parent->gameObject()) : nullptr;
    // The nearest canvas is looked for from this object upwards, the root canvas from the top
    // down. With canvas A holding canvas B holding this element, canvas() is B and rootCanvas() is
    // A.
    l.canvas = l.ownCanvas ? l.ownCanvas : NearestCanvasFrom(parent);
    Canvas* above = RootCanvasFrom(parent);
    l.rootCanvas = above ? above : l.ownCanvas;
    return l;
}

Rect RectTransform::rect() const {
    Vector2 size = m_SizeDelta;
    if (m_Driven) {
        size = m_DrivenSize;
    } else if (RectTransform* p = parentRect()) {
        Vector2 ps = p->rect().size();
        size = {(m_AnchorMax.x - m_AnchorMin.x) * ps.x + m_SizeDelta.x, (m_AnchorMax.y - m_AnchorMin.y) * ps.y + m_SizeDelta.y};
    }
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

// The point of the parent (in its local units, from its pivot) that the
// anchored position is measured from.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p || m_Driven) return Vector2::zero();
    Rect pr = p->rect();
    // The pivot picks the point between the two anchors: anchors 0 to 1 with pivot 0.25, in a
    // parent whose rect starts at -500 and is 1000 wide, give -250.
    Vector2 a{m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x,
              m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

// Finds moves made behind this class's back by comparing the local position with the one last
// written. If 130 was written over a reference of 100 and a tween sets 150, the anchored position
// becomes 50. It must run before an anchor, pivot or size changes, or the old anchored position
// would overwrite the move.
void RectTransform::SyncFromTransform() const {
    Vector3 local = transform()->localPosition();
    if (!m_Written) {
        // First look: whatever position the object was given stands.
        m_WrittenReference = AnchorReference();
        m_AnchoredPosition = local.xy() - m_WrittenReference;
        m_WrittenLocal = local;
        m_Written = true;
    } else if (local != m_WrittenLocal) {
        // Someone moved the Transform (a tween, SetPosition, a re-parent that
        // kept the world pose): measure the move against the anchors it was
        // made under.
        m_AnchoredPosition = local.xy() - m_WrittenReference;
        m_WrittenLocal = local;
    }
}

void RectTransform::WriteTransform() {
    SyncFromTransform();
    Vector2 ref = AnchorReference();
    Vector3 local = transform()->localPosition();
    // Only x and y come from the layout; z stays as the Transform has it.
    Vector3 want{ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y, local.z};
    if (want != local) transform()->SetLocalPosition(want);
    m_WrittenLocal = want;
    // Kept together with the position, so that a later outside move is measured from the reference
    // this one used.
    m_WrittenReference = ref;
}

// Visits the descendants too, although their fields have not changed: their sizes and anchor
// references are computed from this rectangle.
void RectTransform::RelayoutSubtree() {
    WriteTransform();
    // A wrapped text's minimum follows its width: its container must look.
    if (const Text* t = lookups().text; t && t->wordWrap) NoteContentChanged();
    // A container whose size changed sorts its children in the next pass.
    if (Container* k = lookups().container) k->CheckSize();
    // Children under a plain object do not depend on this rectangle.
    for (Transform* ch : transform()->children())
        if (RectTransform* r = Of(ch->gameObject())) r->RelayoutSubtree();
}

void RectTransform::ChangedShape() { RelayoutSubtree(); }

// ---------------------------------------------------------------- layout by containers

void RectTransform::NotifyParentContainer() const {
    // An element that ignores layout has no say in its parent's container, so nothing is reported.
    if (m_IgnoreLayout) return;
    if (RectTransform* p = parentRect())
        if (Container* k = p->lookups().container) {
            k->ChildChanged();
            p->InvalidateMinimumSize();  // shown or hidden, this child counts or not
        }
}

void RectTransform::SetSizeFlags(SizeFlags h, SizeFlags v) {
    if (h == m_Flags[0] && v == m_Flags[1]) return;
    m_Flags[0] = h;
    m_Flags[1] = v;
    // The flags do not enter this element's own minimum, so its cached value stays valid.
    NotifyParentContainer();
}

void RectTransform::SetStretchRatio(float r) {
    // Clamped before the comparison, so a negative ratio set over 0 counts as no change.
    r = std::max(r, 0.f);
    if (r == m_StretchRatio) return;
    m_StretchRatio = r;
    NotifyParentContainer();
}

void RectTransform::SetCustomMinimumSize(Vector2 s) {
    if (s == m_CustomMinimum) return;
    m_CustomMinimum = s;
    InvalidateMinimumSize();
}

void RectTransform::SetIgnoreLayout(bool ignore) {
    if (ignore == m_IgnoreLayout) return;
    // NotifyParentContainer returns at once while the flag is set, so it has to be clear during
    // the call even when it is about to be set.
    m_IgnoreLayout = false;  // tell the container either way
    NotifyParentContainer();
    m_IgnoreLayout = ignore;
}

// Climbs from container to container and stops at the first parent without one, whose minimum does
// not depend on its children. The element's own cache is cleared even when it ignores layout,
// since minimumSize can still be asked for.
void RectTransform::InvalidateMinimumSize() {
    m_MinimumValid = false;
    if (m_IgnoreLayout) return;
    RectTransform* p = parentRect();
    if (!p) return;
    if (Container* k = p->lookups().container) {
        k->ChildChanged();
        p->InvalidateMinimumSize();  // a container's minimum follows its children's
    }
}

// Measures again after a content change and tells the containers only if the result differs, so
// swapping a sprite for one of equal size moves nothing. With no valid old minimum there is
// nothing to compare, and the containers are told at once.
void RectTransform::RemeasureContent() {
    if (!m_MinimumValid) {
        InvalidateMinimumSize();
        return;
    }
    const Vector2 before = m_Minimum;
    m_MinimumValid = false;
    if (minimumSize() == before) return;  // measured again, the same: no container moves
    m_MinimumValid = false;
    InvalidateMinimumSize();
}

RectTransform::ContentKey RectTransform::CurrentContentKey() const {
    ContentKey k;
    const Lookups& l = lookups();
    if (const Text* t = l.text) {
        k.text = t->text;
        k.fontSize = t->fontSize;
        k.minFontSize = t->minFontSize;
        k.bold = t->bold;
        k.richText = t->richText;
        k.autoSize = t->autoSize;
        k.wordWrap = t->wordWrap;
        // The width is recorded only for wrapped text; other text measures the same at any width.
        if (t->wordWrap) k.wrapWidth = rect().width;
    }
    if (const Image* i = l.image) k.sprite = i->sprite;
    return k;
}

// Compares the live content with the key stored at the last measurement, field by field. The
// smallest font size counts only with autoSize and the width only with wordWrap, because otherwise
// they do not affect the measurement.
bool RectTransform::ContentChanged() const {
    const Lookups& l = lookups();
    if (const Text* t = l.text) {
        const ContentKey& k = m_ContentKey;
        if (t->text != k.text || t->fontSize != k.fontSize || t->bold != k.bold || t->richText != k.richText ||
            t->autoSize != k.autoSize || t->wordWrap != k.wordWrap || (t->autoSize && t->minFontSize != k.minFontSize) ||
            (t->wordWrap && rect().width != k.wrapWidth))
            return true;
    } else if (!m_ContentKey.text.empty()) {
        return true;  // the text went away
    }
    return l.image ? !(l.image->sprite == m_ContentKey.sprite) : !m_ContentKey.sprite.empty();
}

Vector2 RectTransform::ContentMinimumSize() const {
    // Stored at the moment of measuring, so ContentChanged compares against exactly what this
    // minimum was made from.
    m_ContentKey = CurrentContentKey();
    const ContentKey& k = m_ContentKey;
    Vector2 out;
    if (!k.sprite.empty()) out = Sprites::Size(k.sprite);
    if (lookups().text && !k.text.empty()) {
        // A text that shrinks to fit needs only its smallest size; a wrapped
        // text only its height at the width it is given.
        float size = k.autoSize ? std::min(k.minFontSize, k.fontSize) : k.fontSize;
        Vector2 m = k.wordWrap ? Text::MeasureWrapped(k.text, size, k.bold, k.wrapWidth, k.richText)
                               : Text::Measure(k.text, size, k.bold, k.richText);
        // The width of wrapped text is given to it, so it must not ask for one itself.
        if (k.wordWrap) m.x = 0.f;
        out = Max2(out, m);
    }
    return out;
}

// Takes the larger value on each axis of the custom minimum, the content and the container's
// children: a custom 200 by 50 with content of 120 by 80 gives 200 by 80. Asking is cheap until
// something invalidates the cache.
Vector2 RectTransform::minimumSize() const {
    if (!m_MinimumValid) {
        Vector2 m = Max2(m_CustomMinimum, ContentMinimumSize());
        if (Container* k = lookups().container) m = Max2(m, k->ChildrenMinimumSize());
        m_Minimum = m;
        m_MinimumValid = true;
    }
    return m_Minimum;
}

// `r` is in the parent's local units, measured from the parent's pivot. Both anchors go to the
// parent's lower-left corner, so with a parent starting at -500, a rectangle at x -400 with width
// 200 and pivot 0.5 gets an anchored x of 200.
void RectTransform::SetLayoutRect(const Rect& r) {
    Rect pr = parentRect() ? parentRect()->rect() : Rect{};
    Vector2 ap{r.x - pr.x + m_Pivot.x * r.width, r.y - pr.y + m_Pivot.y * r.height};
    // Done before the comparison, so an element that was moved from outside is noticed and put
    // back.
    SyncFromTransform();
    bool shape = m_AnchorMin != Vector2::zero() || m_AnchorMax != Vector2::zero() || m_SizeDelta != r.size();
    if (!shape && ap == m_AnchoredPosition) return;
    m_AnchorMin = m_AnchorMax = Vector2::zero();
    m_SizeDelta = r.size();
    m_AnchoredPosition = ap;
    // A move alone changes no rectangle below this one, so only a new shape relays out the
    // subtree.
    if (shape) ChangedShape();
    else WriteTransform();
}

// The parent is remembered so that OnTransformParentChanged can tell which container the element
// left.
void RectTransform::Awake() {
    m_LastParent = transform()->parent();
    lookups();
}

void RectTransform::NoteContentChanged() const {
    if (RectTransform* p = parentRect())
        if (Container* k = p->lookups().container) k->QueuePoll();
}

// Shown or hidden: the container holding it compares its children.
void RectTransform::OnEnable() {
    NoteContentChanged();
    NotifyParentContainer();
}
void RectTransform::OnDisable() {
    NoteContentChanged();
    NotifyParentContainer();
}

void RectTransform::OnTransformParentChanged() {
    // This element or one above it moved: containers compare their children,
    // graphics look at their parent.
    UIChanges::Note();
    // Only the moved element's own parents changed; its children keep theirs.
    Transform* now = transform()->parent();
    // Two null parents do not count as unchanged, so an element without a parent still goes on to
    // the steps below.
    if (now == m_LastParent.get() && m_LastParent) return;
    if (Transform* old = m_LastParent.get())
        if (RectTransform* p = Of(old->gameObject()))
            if (Container* k = p->lookups().container; k && !m_IgnoreLayout) {
                // The old container has to be told here, because InvalidateMinimumSize below
                // reaches only the new parent.
                k->ChildChanged();
                p->InvalidateMinimumSize();
            }
    // The new parent's container hears of it through the minimum.
    m_LastParent = now;
    InvalidateMinimumSize();
    // Measured against the old parent until the canvas lays it out again.
    if (Canvas* root = rootCanvas()) root->MarkLayoutDirty();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncFromTransform();
    m_AnchoredPosition = v;
    WriteTransform();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == m_AnchorMin) return;
    SyncFromTransform();
    m_AnchorMin = v;
    ChangedShape();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == m_AnchorMax) return;
    SyncFromTransform();
    m_AnchorMax = v;
    ChangedShape();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == m_AnchorMin && max == m_AnchorMax) return;
    SyncFromTransform();
    m_AnchorMin = min;
    // Both anchors change before the one relayout, so no child is laid out with a mix of old and
    // new.
    m_AnchorMax = max;
    ChangedShape();
}

// The anchored position is kept, so the rectangle shifts around it: with both anchors on one
// point, going from pivot x 0 to 1 moves an element 100 wide left by 100.
void RectTransform::SetPivot(Vector2 v) {
    if (v == m_Pivot) return;
    SyncFromTransform();
    m_Pivot = v;
    ChangedShape();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_SizeDelta) return;
    SyncFromTransform();
    m_SizeDelta = v;
    ChangedShape();
}

// While driven, the given size replaces the one from anchors and size delta, and the anchor
// reference is zero. Those fields keep their values and apply again once the size is no longer
// driven.
void RectTransform::SetDrivenSize(bool driven, Vector2 size) {
    if (driven == m_Driven && size == m_DrivenSize) return;
    SyncFromTransform();
    m_Driven = driven;
    m_DrivenSize = size;
    ChangedShape();
}

// The distance of the lower-left corner from the lower-left anchor; the parent's size cancels out.
// An anchored x of 80, a size delta of 100 and pivot 0.5 give 30, and offsetMax gives 130.
Vector2 RectTransform::offsetMin() const {
    Vector2 ap = anchoredPosition();
    return {ap.x - m_SizeDelta.x * m_Pivot.x, ap.y - m_SizeDelta.y * m_Pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 ap = anchoredPosition();
    return {ap.x + m_SizeDelta.x * (1.f - m_Pivot.x), ap.y + m_SizeDelta.y * (1.f - m_Pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With offsets 30 and 130 and
// pivot 0.5, setting 50 shrinks the size delta from 100 to 80 and moves the anchored x from 80 to
// 90.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(m_SizeDelta - d);
    SetAnchoredPosition({ap.x + d.x * (1.f - m_Pivot.x), ap.y + d.y * (1.f - m_Pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(m_SizeDelta + d);
    SetAnchoredPosition({ap.x + d.x * m_Pivot.x, ap.y + d.y * m_Pivot.y});
}

// Solves the formula in rect() for the size delta: a size of 300 in a parent 1000 wide with
// anchors 0 to 1 needs -700.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = parentRect() ? parentRect()->rect().size() : Vector2::zero();
    Vector2 sd = m_SizeDelta;
    if (axis == Axis::Horizontal) sd.x = size - ps.x * (m_AnchorMax.x - m_AnchorMin.x);
    else sd.y = size - ps.y * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(sd);
}

// The pivot can stay as it is: with zero size delta and zero position, both offsets are zero for
// any pivot.
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// With a single anchor point `size` is the real size and `pos` runs from that point to the pivot.
// Anchor and pivot {0, 1} with pos {22, -126} put the top-left corner 22 right of and 126 below
// the parent's.
void RectTransform::Place(Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(pos);
}

// The order is lower left, upper left, upper right, lower right.
void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    c[0] = t->TransformPoint({r.xMin(), r.yMin(), 0.f});
    c[1] = t->TransformPoint({r.xMin(), r.yMax(), 0.f});
    c[2] = t->TransformPoint({r.xMax(), r.yMax(), 0.f});
    c[3] = t->TransformPoint({r.xMax(), r.yMin(), 0.f});
}

ScreenFrame RectTransform::screenFrame(const Canvas* root) const {
    if (!root || root->renderMode == RenderMode::WorldSpace) return ScreenFrame::Of(transform(), root);
    const uint32_t v = transform()->version();
    // The frame is reused only for the same root and transform version; an invalid one is computed
    // again at each call.
    if (m_FrameRoot != root || m_FrameVersion != v || !m_Frame.valid) {
        m_Frame = ScreenFrame::Of(transform(), root);
        m_FrameRoot = root;
        m_FrameVersion = v;
    }
    return m_Frame;
}

// Shares its cache with the overload above, so `pose` must be this transform's current pose;
// another would be handed to later callers as well.
ScreenFrame RectTransform::screenFrame(const Canvas* root, const WorldPose& pose) const {
    if (!root || root->renderMode == RenderMode::WorldSpace) return ScreenFrame::Of(pose, root);
    const uint32_t v = transform()->version();
    if (m_FrameRoot != root || m_FrameVersion != v || !m_Frame.valid) {
        m_Frame = ScreenFrame::Of(pose, root);
        m_FrameRoot = root;
        m_FrameVersion = v;
    }
    return m_Frame;
}

bool RectTransform::GetScreenRect(Rect& out) const {
    ScreenFrame f = screenFrame(rootCanvas());
    // On failure `out` is left untouched.
    if (!f.valid) return false;
    out = f.ScreenBounds(rect());
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    return screenFrame(rootCanvas()).ToLocal(screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

// Converts into the parent's units, the ones anchoredPosition uses, so a drag can add the result
// to it. Without a parent the delta is passed on in screen units.
bool RectTransform::ScreenDeltaToParentDelta(Vector2 screenDelta, Vector2& out) const {
    Transform* p = transform()->parent();
    if (!p) {
        out = screenDelta;
        return true;
    }
    return ScreenFrame::Of(p, rootCanvas()).DeltaToLocal(screenDelta, out);
}
