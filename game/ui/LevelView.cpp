/*
 * Builds a HUD canvas with two blocks in the same spot, a world gauge and a level label, and fills
 * them from Progression. Create makes the fixed parts and leaves the row empty but for a hidden
 * template; Show then writes the texts and rebuilds the row for the current world. The blocks
 * trade places through SetActive when the game-start event arrives, while Show and Hide switch the
 * whole canvas through its group's alpha. Progression must hold the wanted world and level before
 * Show, since later changes are not followed.
 */
#include "game/ui/LevelView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/core/Progression.h"
#include "game/ui/LevelSlotJaugeWorld.h"

// Jauge (a card under the top bar) [Column [World, Slots [slot template
// (hidden), slots]]], LevelLabel [World, Level]
LevelView* LevelView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Hud);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<LevelView>();
    MarginContainer* jauge = UIBuilder::Margin(canvas->transform(), {.name = "Jauge", .margins = Margins::All(24.f)});
    jauge->rectTransform()->Place({0.5f, 1.f}, {0.f, -kTopGap}, {860.f, 200.f}, {0.5f, 1.f});
    jauge->gameObject()->AddComponent<Image>()->raycastTarget = false;
    UIBuilder::SetStyle(jauge, "Panel");
    view->m_JaugeObject = jauge->gameObject();
    BoxContainer* column = UIBuilder::VBox(jauge->transform(), {.name = "Column", .separation = 12.f, .alignment = BoxAlignment::Center});
    view->m_textWorld = UIBuilder::Text(column, {.name = "World", .style = "Body", .size = {600.f, 80.f}, .autoSize = true});
    UIBuilder::SetLayout(view->m_textWorld->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {600.f, 80.f}});
    BoxContainer* slots = UIBuilder::HBox(column->transform(), {.name = "Slots", .separation = kSlotGap, .alignment = BoxAlignment::Center,
                                                                .horizontal = SizeFlags::ShrinkCenter});
    view->m_ContenerRectTransform = slots->rectTransform();
    // MakeSlot parents its slot to m_ContenerRectTransform, so that field has to be set first. The
    // template is never put in m_Slots, so the clearing in ShowWorldJauge leaves it alone.
    view->m_LevelSlotRef = view->MakeSlot();
    view->m_LevelSlotRef->gameObject()->SetActive(false);
    BoxContainer* label = UIBuilder::VBox(canvas->transform(), {.name = "LevelLabel", .alignment = BoxAlignment::Center});
    // Same anchor, pivot and top offset as the gauge, so either block fills the spot while the
    // other is hidden.
    label->rectTransform()->Place({0.5f, 1.f}, {0.f, -kTopGap}, {600.f, 200.f}, {0.5f, 1.f});
    view->m_LevelObject = label->gameObject();
    view->m_textWorld2 = UIBuilder::Text(label, {.name = "World", .style = "Body", .size = {600.f, 80.f}, .autoSize = true});
    view->m_textLevel = UIBuilder::Text(label, {.name = "Level", .style = "Counter", .size = {300.f, 110.f}, .autoSize = true});
    return view;
}

LevelSlotJaugeWorld* LevelView::MakeSlot() {
    // Each slot takes its 65-unit share of the row, less the gap to the next.
    const Vector2 size{kSlotWidth - kSlotGap, kSlotWidth - kSlotGap};
    Image* back = UIBuilder::Image(m_ContenerRectTransform->transform(), {.name = "Slot", .style = "ProgressSlotBack", .size = size,
                                                                         .raycastTarget = false});
    UIBuilder::SetLayout(back->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = size});
    auto* slot = back->gameObject()->AddComponent<LevelSlotJaugeWorld>();
    slot->m_FondImage = back;
    slot->m_TextLevel = UIBuilder::Text(back, {.name = "Level", .style = "Body", .size = size, .autoSize = true});
    return slot;
}

void LevelView::Awake() {
    View<LevelView>::Awake();
    if (GeneralManager* general = GeneralManager::Instance()) general->OnGameStart.Add(this, &LevelView::OnGameStart);
}

// Swaps the blocks whether or not the view is visible: the canvas's alpha is left as it was, so a
// hidden view stays hidden.
void LevelView::OnGameStart() {
    if (m_JaugeObject) m_JaugeObject->SetActive(false);
    if (m_LevelObject) m_LevelObject->SetActive(true);
}

void LevelView::Show() {
    // The alpha is set outright and the base Show is not called, so the gauge appears at once.
    if (m_Group) m_Group->alpha = 1.f;
    m_Visible = true;
    ShowWorldJauge();
    ShowLevel();
}

void LevelView::Hide() {
    if (m_Group) m_Group->alpha = 0.f;
    m_Visible = false;
}

void LevelView::ShowWorldJauge() {
    const std::string world = Localization::GetTranslation("Generic.World") + " " + std::to_string(Progression::World());
    if (m_textWorld) m_textWorld->text = world;
    // With 6 levels the row is at least 390 units wide; six 60-unit slots and the five 5-unit gaps
    // between them need 385, so they fit.
    const int count = Progression::NbrLevelInThisWorld();
    // The row is 65 units a level wide (its box lays the slots out in it).
    if (m_ContenerRectTransform)
        UIBuilder::SetLayout(m_ContenerRectTransform, {.horizontal = SizeFlags::ShrinkCenter,
                                                       .minimumSize = {kSlotWidth * static_cast<float>(count), kSlotWidth}});
    // Shown again: the slots of the last showing go first.
    for (LevelSlotJaugeWorld* old : m_Slots) Object::Destroy(old->gameObject());
    m_Slots.clear();
    // It pointed at one of the slots just destroyed. It stays null if the current level is outside
    // 1 to count.
    m_ActualSlotLevel = nullptr;
    const int inside = Progression::LevelInsideWorld();
    for (int i = 1; i <= count; ++i) {
        LevelSlotJaugeWorld* slot = MakeSlot();
        // Levels count from 1, like the loop. In a world of 6 with the current level 4, slots 1 to
        // 3 are completed, 4 is actual, and 5 and 6 are next.
        const LevelState state = i == inside ? LevelState::actual : i < inside ? LevelState::completed : LevelState::next;
        slot->Init(i, state);
        if (state == LevelState::actual) m_ActualSlotLevel = slot;
        slot->gameObject()->SetActive(true);
        m_Slots.push_back(slot);
    }
}

// Fills the label while it is hidden, so its texts are ready when OnGameStart turns it on.
void LevelView::ShowLevel() {
    if (m_LevelObject) m_LevelObject->SetActive(false);
    if (m_textLevel) m_textLevel->text = std::to_string(Progression::LevelInsideWorld());
    if (m_textWorld2) m_textWorld2->text = Localization::GetTranslation("Generic.World") + " " + std::to_string(Progression::World());
}

void LevelView::RegisterGallery() {
    GalleryRegistry::Register("LevelView", {{"", [](std::string& error) {
        LevelView* view = LevelView::Instance();
        if (!view) {
            error = "no world gauge in the game scene";
            return false;
        }
        // Both values go in before Show, which reads them once to build the texts and slots.
        Progression::SetWorld(3);
        Progression::SetLevelInsideWorld(4);
        view->Show();
        return true;
    }}});
}
