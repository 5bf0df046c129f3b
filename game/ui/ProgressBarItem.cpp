/*
 * Builds the bar's step items and moves them between states. Template registers two prefabs whose
 * builder assembles the lines and slots, then sets the item to Empty. SetItemTo applies most
 * states at once, but Filling hands over to Fill, whose tween drives the line and finishes the job
 * in its callback. m_Fill holds that tween, so a newer state can cancel it.
 */
#include "game/ui/ProgressBarItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/ProgressBarItemEnd.h"
#include "game/ui/ProgressBarSlot.h"

namespace {
constexpr float kSlot = 40.f;
constexpr float kLine = 10.f;
constexpr float kItemHeight = 50.f;
constexpr float kStar = 58.f;

// A slot centred on the item's left or right edge (on the next item's left
// slot, for a right one). The end's right slot is a star.
ProgressBarSlot* MakeSlot(Transform* item, const char* name, float anchorX, bool star) {
    const float size = star ? kStar : kSlot;
    RectTransform* slot = UIBuilder::Element(item->transform(), name, {size, size});
    // Half of the slot lies outside the item: in an item 160 wide, the left slot spans -20 to 20
    // and the right one 140 to 180.
    slot->Place({anchorX, 0.5f}, {0.f, 0.f}, {size, size});
    auto* s = slot->gameObject()->AddComponent<ProgressBarSlot>();
    if (star) {
        s->m_SlotBackground = UIBuilder::Image(slot, {.name = "Background", .sprite = "icon_star", .style = "StarOff", .raycastTarget = false, .stretch = true});
        s->m_SlotForeground = UIBuilder::Image(slot, {.name = "Foreground", .sprite = "icon_star", .style = "StarOn", .raycastTarget = false, .stretch = true});
    } else {
        s->m_SlotBackground = UIBuilder::Image(slot, {.name = "Background", .style = "ProgressSlotBack", .size = {kSlot, kSlot}, .raycastTarget = false});
        // The dot is 0.6 * 40 = 24 units wide, leaving 8 units of ring visible on each side.
        s->m_SlotForeground = UIBuilder::Image(slot, {.name = "Foreground", .style = "ProgressSlotFill", .size = {kSlot * 0.6f, kSlot * 0.6f}, .raycastTarget = false});
    }
    return s;
}

void Build(GameObject* root, bool end) {
    auto* rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta({160.f, kItemHeight});
    // Items share the row's width and may shrink to 60, where two slots reaching 20 units inwards
    // still leave 20 units of line between them.
    UIBuilder::SetLayout(rect, {.horizontal = SizeFlags::Fill | SizeFlags::Expand, .vertical = SizeFlags::ShrinkCenter,
                                .minimumSize = {60.f, kItemHeight}});
    ProgressBarItem* item = end ? root->AddComponent<ProgressBarItemEnd>() : root->AddComponent<ProgressBarItem>();
    // The line runs between the two slots' centres, under them.
    Image* back = UIBuilder::Image(rect, {.name = "LineBack", .style = "GaugeBack", .raycastTarget = false});
    // Anchored to both edges with a width delta of 0, the line is as long as the item at any
    // width.
    back->rectTransform()->SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
    back->rectTransform()->SetSizeDelta({0.f, kLine});
    Image* line = UIBuilder::Image(rect, {.name = "Line", .style = "ProgressSlotFill", .fillMethod = FillMethod::Horizontal, .fillAmount = 0.f, .raycastTarget = false});
    line->rectTransform()->SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
    line->rectTransform()->SetSizeDelta({0.f, kLine});
    item->m_ProgressLine = line;
    item->m_SlotLeft = MakeSlot(rect->transform(), "SlotLeft", 0.f, false);
    item->m_SlotRight = MakeSlot(rect->transform(), "SlotRight", 1.f, end);
    // The cast holds because `end` also chose the component's type above. The star is the right
    // slot's background picture, not its foreground.
    if (end) static_cast<ProgressBarItemEnd*>(item)->m_SlotStar = item->m_SlotRight->m_SlotBackground;
    // A virtual call, so the end item's own version runs for the end template.
    item->SetItemTo(ItemState::Empty, nullptr);
}
}  // namespace

// Both prefabs are registered on the first call, whichever is asked for, and later calls return
// the same pointers.
const Prefab* ProgressBarItem::Template(bool end) {
    static const Prefab* item = Prefab::Register("ProgressBarItem", [](GameObject* root) { Build(root, false); });
    static const Prefab* last = Prefab::Register("ProgressBarItemEnd", [](GameObject* root) { Build(root, true); });
    return end ? last : item;
}

// A fill still running is dropped without completing, so its callback does not run. With no line
// to animate, `onFull` runs at once.
void ProgressBarItem::Fill(std::function<void()> onFull) {
    if (m_Fill) m_Fill.Kill(false);
    Image* line = m_ProgressLine;
    if (!line) {
        if (onFull) onFull();
        return;
    }
    line->fillAmount = 0.f;
    m_Fill = Tween::To([line] { return line->fillAmount; }, [line](float v) { line->fillAmount = v; }, 1.f, kFillDuration)
                 .SetTarget(line)
                 .SetLink(this)
                 .OnComplete(std::move(onFull));
}

void ProgressBarItem::SetItemTo(ItemState state, std::function<void()> onSetCompleted) {
    m_State = state;
    // Otherwise the old tween would go on writing fillAmount over the value set below. Filling is
    // left out because Fill does its own kill.
    if (state != ItemState::Filling && m_Fill) m_Fill.Kill(false);
    const bool leftOn = state != ItemState::Empty;
    if (m_SlotLeft) {
        m_SlotLeft->SetStateTo(leftOn ? SlotState::Filled : SlotState::Empty);
        m_SlotLeft->SetBeatScaleLoop(state == ItemState::WaitingToFill);
    }
    if (state == ItemState::Filling) {
        if (m_SlotRight) m_SlotRight->SetStateTo(SlotState::Empty);
        Fill([this, done = std::move(onSetCompleted)] {
            // The right slot is filled before `done` runs, so this step already looks finished
            // when the caller starts the next item's beat.
            if (m_SlotRight) m_SlotRight->SetStateTo(SlotState::Filled);
            if (done) done();
        });
        return;
    }
    if (m_ProgressLine) m_ProgressLine->fillAmount = state == ItemState::Filled ? 1.f : 0.f;
    if (m_SlotRight) m_SlotRight->SetStateTo(state == ItemState::Filled ? SlotState::Filled : SlotState::Empty);
    if (onSetCompleted) onSetCompleted();
}
