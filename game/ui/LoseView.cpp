/*
 * Builds the screen shown after a lost level and plays its entrance. Create lays out the card and
 * records the parts to animate, in the order they should appear; Show reads the last result from
 * GeneralManager, then pops those parts in one by one while the backdrop fades in. The button only
 * passes a request to MenuManager, which owns the scene reload, so this class never loads a scene
 * or times its own closing.
 */
#include "game/ui/LoseView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/core/GeneralManager.h"
#include "game/run/GameManager.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ThemeMetrics.h"

// Backdrop, Center [Card [Column [Title, Progress, Ok]]]
LoseView* LoseView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::LevelEnd);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    auto* view = canvas->gameObject()->AddComponent<LoseView>();
    // Created before the centre container so that it is the earlier sibling and is drawn behind
    // the card.
    view->m_Fond = UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    CenterContainer* center = UIBuilder::Center(canvas->transform(), {.name = "Center"});
    Image* card = UIBuilder::Image(center, {.name = "Card", .style = "Panel", .size = {900.f, 720.f}, .raycastTarget = false});
    UIBuilder::SetLayout(card->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                .minimumSize = {900.f, 720.f}});
    BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("Panel"), .alignment = BoxAlignment::Center});
    view->m_Title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("End.LevelFailed"),
                                             .style = "TitleLose", .size = {820.f, 170.f}, .autoSize = true});
    UIBuilder::SetLayout(view->m_Title->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {820.f, 170.f}});
    view->m_Progress = UIBuilder::Text(column, {.name = "Progress", .style = "Counter", .size = {700.f, 120.f}, .autoSize = true});
    UIBuilder::SetLayout(view->m_Progress->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {700.f, 120.f}});
    ::Button* ok = UIBuilder::Button(column, {.name = "Ok", .label = Localization::GetTranslation("End.TryAgain"), .style = "ButtonPrimary",
                                              .size = {600.f, 170.f}});
    UIBuilder::SetLayout(ok->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {600.f, 170.f}});
    // The view is both the listener's owner and the captured pointer, tying the handler to the
    // object it calls.
    ok->onClick.Add(view, [view] { view->OkClicked(); });
    // The order here is the order of the pop: Show derives each part's delay from its index.
    view->m_TransformToScale = {view->m_Title->transform(), view->m_Progress->transform(), ok->transform()};
    return view;
}

void LoseView::Show() {
    View<LoseView>::Show();
    if (GeneralManager* general = GeneralManager::Instance()) {
        // The result has to be stored before the screen is shown, because the text is written once
        // here. Without a GeneralManager the progress line keeps its earlier text and the
        // animation still runs.
        const LevelResult& r = general->LastResult();
        if (m_Progress) m_Progress->text = Localization::GetTranslation("End.Progress", r.score, r.goals[0]);
    }
    for (size_t i = 0; i < m_TransformToScale.size(); ++i) {
        Transform* t = m_TransformToScale[i];
        if (!t) continue;
        // Any earlier tween on this part is ended before its scale is read; a scale caught halfway
        // through a pop would otherwise become the new full size.
        Tweens::Kill(t, true);
        const Vector3 present = t->localScale();
        t->SetLocalScale(Vector3::zero());
        // Each part starts as the one before it finishes. At 0.25 s a pop, the title starts at 0
        // s, the progress at 0.25 s and the button at 0.5 s, so all are at full size after 0.75 s.
        Tween::Scale(t, present, kPopDuration).SetDelay(static_cast<float>(i) * kPopDuration).SetEase(Ease::Linear).SetUpdate(true);
    }
    if (Image* fond = m_Fond) {
        // The present opacity is kept as the fade's target before it is zeroed, so the backdrop
        // ends as its style made it.
        const float alpha = fond->color.a;
        fond->color.a = 0.f;
        Tween::Fade(fond, alpha, 0.2f).SetEase(Ease::Linear).SetUpdate(true);
    }
}

void LoseView::OkClicked() {
    if (MenuManager* menu = MenuManager::Instance()) menu->AskCloseLoseView();
}

void LoseView::RegisterGallery() {
    GalleryRegistry::Register("LoseView", {{"", [](std::string& error) {
                                                // Reaches the screen by really playing: the play
                                                // control is pressed and let go, and the level must
                                                // be running before a score is handed in.
                                                if (!UIDriver::WaitUntilReady(MainMenuView::kPlayPath, 2.f, &error)) return false;
                                                UIDriver::Press(MainMenuView::kPlayPath);
                                                Engine::RunHeadless(20);
                                                UIDriver::Release();
                                                Engine::RunHeadless(30);
                                                GameManager* game = GameManager::Instance();
                                                if (!game || !GeneralManager::Instance()->IsPlaying()) {
                                                    error = "the play control did not start the level";
                                                    return false;
                                                }
                                                // A third of the first goal, rounded down, keeps the
                                                // run below that goal: a goal of 100 gives 33. The
                                                // screen then comes up through the normal lose flow.
                                                const int value = game->m_GoalStar1 / 3;
                                                game->FinalCollectBall(nullptr, 0, value, value, true);
                                                game->EndGame();
                                                // The 3 s limit has to cover the menu flow's 0.5 s
                                                // delay before the lose screen as well as the
                                                // button's own pop.
                                                return UIDriver::WaitUntilReady(kOkPath, 3.f, &error);
                                            }}});
}
