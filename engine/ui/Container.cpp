/*
 * Decides when containers place their children, and runs the pass that does it. Enabling, changed
 * settings and polling put a container in a shared queue; RunLayoutPass empties that queue in
 * rounds through SortNow, which records the children in m_Seen and hands the rectangle to the
 * subclass's Sort. Poll and PollOrder later compare the live children with that record. The queues
 * hold Refs that are checked for null at use, while the flags m_Queued and m_PollQueued keep
 * repeated requests from piling up.
 */
#include "engine/ui/Container.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

namespace {
// Raw pointers, polled in each layout pass, so a container has to leave the list in OnDisable
// before it goes away.
std::vector<Container*>& Active() {
    static std::vector<Container*> v;
    return v;
}
std::vector<Ref<Container>>& Queue() {
    static std::vector<Ref<Container>> v;
    return v;
}
std::vector<Ref<Container>>& PollQueue() {
    static std::vector<Ref<Container>> v;
    return v;
}
std::vector<Ref<Container>>& AfterPass() {
    static std::vector<Ref<Container>> v;
    return v;
}
int g_LastPassSorts = 0;
// The change count when the children were last compared.
uint64_t g_PolledAt = 0;

// Counts the transform itself: a root gives 1, its child 2, and null 0.
int DepthOf(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void Container::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject()->AddComponent<RectTransform>();
}

void Container::OnEnable() {
    if (!m_Registered) {
        Active().push_back(this);
        m_Registered = true;
    }
    SettingChanged();
}

void Container::OnDisable() {
    if (m_Registered) {
        std::erase(Active(), this);
        m_Registered = false;
    }
    // Its minimum no longer counts for a container above.
    if (RectTransform* rt = rectTransform()) rt->InvalidateMinimumSize();
}

RectTransform* Container::rectTransform() const { return RectTransform::Of(gameObject()); }

void Container::QueueSort() {
    if (m_Queued || IsDestroying()) return;
    m_Queued = true;
    Queue().emplace_back(this);
}

void Container::SettingChanged() {
    QueueSort();
    if (RectTransform* rt = rectTransform()) rt->InvalidateMinimumSize();
}

// Requests are not merged: a container that asks twice before the pass ends is called twice.
void Container::RequestAfterLayoutPass() { AfterPass().emplace_back(this); }

void Container::CheckSize() {
    if (m_Queued) return;
    // Only the size counts, so a move alone queues nothing. m_SortedSize starts at -1, -1, which
    // differs from an ordinary size before the first sort.
    if (RectTransform* rt = rectTransform(); rt && rt->rect().size() != m_SortedSize) QueueSort();
}

std::vector<RectTransform*> Container::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* ch : transform()->children()) {
        GameObject* g = ch->gameObject();
        // Uses the child's own active flag, so a hidden ancestor does not empty the list and
        // shrink the measured minimum.
        if (!g->activeSelf() || g->IsDestroying()) continue;
        if (RectTransform* r = RectTransform::Of(g); r && !r->ignoreLayout()) out.push_back(r);
    }
    return out;
}

void Container::Poll() {
    if (m_Queued) return;
    const auto& kids = transform()->children();
    // A different count sets `changed` and keeps the loop from running, which is what makes the
    // index into m_Seen valid below.
    bool changed = kids.size() != m_Seen.size() || NeedsSort();
    for (size_t i = 0; i < kids.size() && !changed; ++i) {
        const Seen& s = m_Seen[i];
        Transform* t = kids[i];
        if (t != s.transform || t->gameObject()->activeSelf() != s.active || t->structureVersion() != s.structure) {
            changed = true;
            break;
        }
        // A text or a sprite that changed: a new minimum queues us.
        if (s.rect && s.active && !s.rect->ignoreLayout() && s.rect->ContentChanged()) s.rect->RemeasureContent();
    }
    if (changed) SettingChanged();
}

void Container::QueuePoll() {
    if (m_PollQueued || IsDestroying()) return;
    m_PollQueued = true;
    PollQueue().emplace_back(this);
}

void Container::PollOrder() {
    if (m_Queued) return;
    const auto& kids = transform()->children();
    bool changed = kids.size() != m_Seen.size();
    // Compares pointers position by position, so swapping A and B is already seen at index 0.
    for (size_t i = 0; i < kids.size() && !changed; ++i) changed = kids[i] != m_Seen[i].transform;
    if (changed) SettingChanged();
}

void Container::SortNow() {
    // Cleared before the early return: a disabled container left flagged would be ignored by
    // QueueSort when it is enabled again.
    m_Queued = false;
    RectTransform* self = rectTransform();
    if (!self || !enabled() || !gameObject()->activeInHierarchy() || IsDestroying()) return;
    m_Seen.clear();
    for (Transform* t : transform()->children())
        m_Seen.push_back({t, RectTransform::Of(t->gameObject()), t->structureVersion(), t->gameObject()->activeSelf()});
    // Measure every child's content now, so the next poll compares against it.
    for (const Seen& s : m_Seen)
        if (s.rect && s.active && !s.rect->ignoreLayout() && s.rect->ContentChanged()) s.rect->InvalidateMinimumSize();
    m_Queued = false;  // the measures above may have queued us again
    Rect area = self->rect();
    // Recorded before Sort, so a resize caused by the sorting shows up as a difference in
    // CheckSize.
    m_SortedSize = area.size();
    Sort(area);
    ++m_SortCount;
    ++g_LastPassSorts;
}

void Container::FitChild(RectTransform* child, const Rect& cell) {
    Vector2 min = child->minimumSize();
    Rect r = cell;
    // With a cell at x 100, 200 wide, and a minimum of 80, begin gives x 100, centre 160 and end
    // 220. Fill falls to the default and keeps the whole cell.
    switch (PlacementOf(child->horizontalFlags())) {
        case SizeFlags::ShrinkBegin: r.width = min.x; break;
        case SizeFlags::ShrinkCenter: r.width = min.x; r.x = cell.x + (cell.width - min.x) * 0.5f; break;
        case SizeFlags::ShrinkEnd: r.width = min.x; r.x = cell.xMax() - min.x; break;
        default: break;
    }
    // Begin is the top: reading order on a y-up screen.
    switch (PlacementOf(child->verticalFlags())) {
        // With a cell at y 0, 100 high, and a minimum of 40, begin gives y 60, centre 30 and end
        // 0.
        case SizeFlags::ShrinkBegin: r.height = min.y; r.y = cell.yMax() - min.y; break;
        case SizeFlags::ShrinkCenter: r.height = min.y; r.y = cell.y + (cell.height - min.y) * 0.5f; break;
        case SizeFlags::ShrinkEnd: r.height = min.y; break;
        default: break;
    }
    child->SetLayoutRect(r);
}

void Container::RunLayoutPass() {
    g_LastPassSorts = 0;
    {
        // Polling only queues; nothing is created or destroyed under us.
        // Every change a poll could find notes a UI change first, so while
        // the count stands only the child lists are compared (a re-order).
        const uint64_t now = UIChanges::version();
        const bool look = now != g_PolledAt;
        // Keeps the count read before polling, so a change noted meanwhile brings a full look in
        // the next pass.
        g_PolledAt = now;
        std::vector<Container*>& active = Active();
        for (size_t i = 0; i < active.size(); ++i) {
            if (look) active[i]->Poll();
            else active[i]->PollOrder();
        }
        // Containers told of a child's change; an inactive one sorts when shown.
        std::vector<Ref<Container>>& asked = PollQueue();
        for (size_t i = 0; i < asked.size(); ++i)
            if (Container* c = asked[i].get()) {
                // After a full look each registered container has been polled already, so only the
                // flag needs clearing.
                c->m_PollQueued = false;
                if (!look && c->m_Registered) c->Poll();
            }
        asked.clear();
    }
    std::vector<Ref<Container>>& queue = Queue();
    std::vector<std::pair<int, Container*>> round;
    // Sorting a parent resizes its children, which may queue nested
    // containers for the next round; a tree settles in about its depth.
    for (int pass = 0; pass < 32 && !queue.empty(); ++pass) {
        round.clear();
        for (auto& r : queue)
            if (Container* c = r.get(); c && c->m_Queued) round.emplace_back(DepthOf(c->transform()), c);
        // Emptied before sorting, so that containers queued by these sorts land in the next round.
        queue.clear();
        std::stable_sort(round.begin(), round.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // The flag is tested again because a container can be in the round twice: SortNow may
        // queue it while measuring, reset the flag, and have it queued once more by Sort. The
        // second entry is then skipped.
        for (auto& [depth, c] : round)
            if (c->m_Queued) c->SortNow();
    }
    if (!queue.empty()) {
        static bool warned = false;
        if (!warned) Debug::LogWarning("UI layout did not settle in 32 rounds: a container's minimum size depends on its own size");
        warned = true;
        // Dropping the flags along with the entries lets QueueSort accept these containers again
        // in later frames.
        for (auto& r : queue)
            if (Container* c = r.get()) c->m_Queued = false;
        queue.clear();
    }
    std::vector<Ref<Container>> after;
    // Swapped out first, so a request made inside AfterLayoutPass waits for the next pass instead
    // of growing the list being walked.
    after.swap(AfterPass());
    for (auto& r : after)
        if (Container* c = r.get(); c && c->isActiveAndEnabled()) c->AfterLayoutPass();
}

int Container::lastPassSorts() { return g_LastPassSorts; }
