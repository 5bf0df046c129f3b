// Base of the layout containers (boxes, grid, margin, centre, safe area,
// scroll). A container places its visible children (active, not ignoring
// layout) inside its own rectangle in one routine, from their minimum sizes,
// size flags and stretch ratios (see RectTransform and SizeFlags.h).
//
// It sorts its children again only when something it depends on changed: a
// child's minimum size (its text, sprite, custom minimum, or a nested
// container's children), a child's size flags or stretch ratio, a child
// shown, hidden, added, removed or re-ordered, its own size, or one of its
// settings. The change only queues the container; the UI's layout pass sorts
// every queued container once, parents before children, after LateUpdate.
// The children are compared against what was sorted (their text, sprite,
// visibility, structure) only when asked: a child's watched text, sprite or
// font setting changed, or a child was shown or hidden, or a graphic came or
// went on one (that container alone), or the UI noted a UI-wide change (an
// element re-parented, the safe area, a canvas's scale: every container; see
// UIChanges). On other frames a container only checks that its child list
// is the one it sorted.
//
// A container's own minimum size follows from its children (a column's is
// the sum of their heights plus separations, and its widest child), so
// nested containers grow together from the inside out.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RectTransform;
class Transform;

class Container : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // Sort the children again in the next layout pass (several calls, one sort).
    void QueueSort();
    bool isSortQueued() const { return m_Queued; }
    // Places the children now (the layout pass does this for queued containers).
    void SortNow();
    // How many times the children were placed (tests and the debug panel read it).
    int sortCount() const { return m_SortCount; }

    // The UI's layout pass: looks for changes, then sorts what is queued,
    // parents before children, until nothing is left (run in the late update).
    static void RunLayoutPass();
    // Containers sorted in the last pass.
    static int lastPassSorts();

protected:
    // The visible children that take part, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The least room the children need (a container's own minimum follows it).
    virtual Vector2 ComputeMinimumSize() = 0;
    // Places the children inside `area` (this element's rectangle, local units).
    virtual void Sort(const Rect& area) = 0;
    // Polled once a frame while active: true when something outside the
    // tree (the safe area, the canvas scale) calls for a new sort.
    virtual bool NeedsSort() { return false; }
    // A setting changed: the minimum may differ and the children move.
    void SettingChanged();
    // AfterLayoutPass() runs once the current (or, outside one, the next)
    // layout pass has settled every container.
    void RequestAfterLayoutPass();
    virtual void AfterLayoutPass() {}

    // Puts a child in a cell: Fill takes the cell along an axis, the shrink
    // flags keep the child's minimum at the cell's start, centre or end.
    static void FitChild(RectTransform* child, const Rect& cell);

private:
    friend class RectTransform;
    void ChildChanged() { QueueSort(); }
    void CheckSize();
    void Poll();
    // The frame's check when the UI noted no change: only the child list.
    void PollOrder();
    // Compare the children in the next layout pass (a child's content changed).
    void QueuePoll();
    Vector2 ChildrenMinimumSize() { return ComputeMinimumSize(); }

    // The children as they were sorted, to see them change.
    struct Seen {
        Transform* transform;
        RectTransform* rect;
        uint32_t structure;
        bool active;
    };
    std::vector<Seen> m_Seen;
    Vector2 m_SortedSize{-1.f, -1.f};
    bool m_Queued = false;
    bool m_PollQueued = false;
    bool m_Registered = false;
    int m_SortCount = 0;
};
