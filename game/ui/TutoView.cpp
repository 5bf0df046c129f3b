/*
 * Builds a canvas holding one finger picture and, on Show, starts the base view's fade-in together
 * with an endless swing of that picture. Create leaves the picture's transform in m_Hand; without
 * it Show only fades. The gallery entry stages nothing itself: it checks that the hint is already
 * up.
 */
#include "game/ui/TutoView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/SortingOrders.h"

// SafeArea [Column [Spacer, Hand [Finger], Spacer]]: just under the held cup, at the top of its band. The start
// screen's hint says what to do; the finger shows it.
TutoView* TutoView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Menu);
    // Added before the view, whose Awake looks for the group on this object and fades nothing
    // without it.
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<TutoView>();
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {.left = 60.f, .right = 60.f}});
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column", .separation = 20.f});
    UIBuilder::Spacer(column->transform(), 0.62f);
    RectTransform* hand = UIBuilder::Element(column->transform(), "Hand", {600.f, 200.f});
    UIBuilder::SetLayout(hand, {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {600.f, 200.f}});
    Image* finger = UIBuilder::Image(hand, {.name = "Finger", .sprite = "icon_hand", .style = "Counter", .size = {180.f, 180.f},
                                           .iconTint = true, .raycastTarget = false});
    view->m_Hand = finger->transform();
    UIBuilder::Spacer(column->transform(), 1.38f);
    return view;
}

void TutoView::Show() {
    View<TutoView>::Show();
    if (!m_Hand) return;
    // Ends the swing of an earlier Show, so that two tweens never pull the finger at once.
    Tweens::Kill(m_Hand);
    m_Hand->SetLocalPosition(Vector3(-kSwing, 0.f, 0.f));
    // Runs from -160 to 160 in 0.9 s and back again, 1.8 s a round, on unscaled time like the
    // fade.
    Tween::LocalMoveX(m_Hand, kSwing, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
}

void TutoView::RegisterGallery() {
    GalleryRegistry::Register("TutoView", {{"", [](std::string& error) {
                                                TutoView* view = Instance();
                                                if (!view || !view->m_Visible) {
                                                    error = "the tutorial hint is not shown in the menu";
                                                    return false;
                                                }
                                                return true;
                                            }}});
}
