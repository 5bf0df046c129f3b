/*
 * Lays out a level's steps as a row of items and gives each one a state from its index. Create
 * builds the row and picks the two templates, Init clones them into m_Items, and Refresh compares
 * every index with the current step. Init appends, so Clear has to run before a bar is filled
 * again.
 */
#include "game/ui/ProgressBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/ProgressBarItem.h"

ProgressBar* ProgressBar::Create(Transform* parent, const char* name) {
    BoxContainer* row = UIBuilder::HBox(parent->transform(), {.name = name, .alignment = BoxAlignment::Center,
                                                 .vertical = SizeFlags::ShrinkCenter, .minimumSize = {0.f, 54.f}});
    // The items hang inside a margin half a slot wide, so the end slots are not cut.
    BoxContainer* items = UIBuilder::HBox(row->transform(), {.name = "Items", .alignment = BoxAlignment::Center,
                                                             .horizontal = SizeFlags::Fill | SizeFlags::Expand,
                                                             .vertical = SizeFlags::ShrinkCenter});
    auto* bar = row->gameObject()->AddComponent<ProgressBar>();
    bar->m_ItemPrefab = ProgressBarItem::Template(false);
    bar->m_ItemEndPrefab = ProgressBarItem::Template(true);
    bar->m_FlexibleGridLayout = items;
    return bar;
}

void ProgressBar::Awake() {
    // A container already set is kept; otherwise it is found by name, which must match the "Items"
    // given in Create.
    if (!m_FlexibleGridLayout)
        if (Transform* items = transform()->Find("Items")) m_FlexibleGridLayout = items->gameObject()->GetComponent<BoxContainer>();
    m_Items.clear();
}

void ProgressBar::Init(int maxStep) {
    // With maxStep 3, steps 0 and 1 use the plain template and step 2 the end one; zero or less
    // adds nothing.
    for (int i = 0; i < maxStep; ++i) AddItemToBar(i == maxStep - 1, i);
}

ProgressBarItem* ProgressBar::AddItemToBar(bool isLastStep, int step) {
    if (!m_FlexibleGridLayout) return nullptr;
    GameObject* go = Instantiate(isLastStep ? m_ItemEndPrefab : m_ItemPrefab, m_FlexibleGridLayout->transform());
    if (!go) return nullptr;
    go->SetName("step_" + std::to_string(step));
    auto* item = go->GetComponent<ProgressBarItem>();
    // The place in this list, not the object's name, is the index Refresh works with.
    m_Items.push_back(item);
    return item;
}

// With four items and currentStep 1, item 0 is full, item 1 fills, and items 2 and 3 are empty
// until item 1 is done, when item 2 starts beating. A currentStep of 4 or more fills them all.
void ProgressBar::Refresh(int currentStep) {
    for (size_t i = 0; i < m_Items.size(); ++i) {
        const int index = static_cast<int>(i);
        ProgressBarItem* item = m_Items[i];
        if (!item) continue;
        if (index < currentStep) {
            item->SetItemTo(ItemState::Filled, nullptr);
        } else if (index == currentStep) {
            // The callback runs after the fill, when the bar may be gone or cleared, hence the Ref
            // and the fresh bounds check. After the last item there is no next one to set.
            Ref<ProgressBar> self = this;
            item->SetItemTo(ItemState::Filling, [self, i] {
                if (self && i + 1 < self->m_Items.size() && self->m_Items[i + 1])
                    self->m_Items[i + 1]->SetItemTo(ItemState::WaitingToFill, nullptr);
            });
        } else {
            item->SetItemTo(ItemState::Empty, nullptr);
        }
    }
}

void ProgressBar::Clear() {
    for (ProgressBarItem* item : m_Items)
        if (item) Object::Destroy(item->gameObject());
    m_Items.clear();
}
