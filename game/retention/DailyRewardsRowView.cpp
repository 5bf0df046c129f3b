/*
 * Draws one day of the overview and animates it being reached. The setters put the row straight
 * into a state, while AnimateFillUp plays the way there: incoming line and badge together, then
 * the outgoing line. Both work on the same fill amounts and on isFilled, so an animation continues
 * from whatever the setters left. Create builds the widgets and wires them to the view; the
 * settings and authored cards are assigned by the caller before SetCards.
 */
#include "game/retention/DailyRewardsRowView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/foundation/UiScaleAnimationView.h"
#include "game/retention/CardView.h"
#include "game/retention/DailyRewardsSettingsModel.h"

void DailyRewardsRowView::SetDay(int index) {
    day = index;
    if (dayText) dayText->text = Localization::GetTranslation("DailyRewards.Day", index + 1);
}

void DailyRewardsRowView::SetIsFilled(bool filled, bool isLast) {
    isFilled = filled;
    // Without settings the badge keeps the colour it was created with.
    if (dayBackgroundImage && settings) dayBackgroundImage->color = filled ? settings->dayFillColor : settings->dayBackgroundColor;
    if (lineBottomImage) lineBottomImage->fillAmount = filled ? 1.f : 0.f;
    // The last reached day keeps its outgoing line empty, since the next day is not reached yet.
    if (lineTopImage) lineTopImage->fillAmount = filled && !isLast ? 1.f : 0.f;
}

void DailyRewardsRowView::SetAsTomorrow(bool tomorrow) {
    if (tomorrowTransform) tomorrowTransform->SetActive(tomorrow);
}

void DailyRewardsRowView::SetClaimed(bool claimed) {
    isClaimed = claimed;
    if (checkmarkTransform) checkmarkTransform->SetActive(claimed);
}

void DailyRewardsRowView::SetCards(const ConcreteDayModel& concreteDay) {
    if (!cardsContainer) return;
    // Walks a copy of the child list, so removing cards cannot disturb the loop.
    for (Transform* child : std::vector<Transform*>(cardsContainer->children())) {
        // The new cards take the names Card0, Card1 and so on again; renaming the old ones keeps a
        // lookup by name from finding them if they outlive this call.
        child->gameObject()->SetName("Gone");
        child->gameObject()->SetActive(false);
        Object::Destroy(child->gameObject());
    }
    const RewardSettingsModel& templates = rewardSettings ? *rewardSettings : CardView::Settings();
    const size_t count = authoredCards ? authoredCards->size() : concreteDay.cards.size();
    // The shorter list decides: three authored cards with two concrete ones give two views, and
    // two authored with three concrete also give two.
    for (size_t j = 0; j < count && j < concreteDay.cards.size(); ++j) {
        const ConcreteCardModel& content = concreteDay.cards[j];
        // The authored type picks the card's look when there is one; the content comes from the
        // concrete card in either case.
        const CardTypes type = authoredCards ? (*authoredCards)[j].cardType : content.cardType;
        CardView* card = CardView::Create(templates, type, cardsContainer.get(), "Card" + std::to_string(j));
        if (!card) continue;
        card->reserveRvSpace = false;
        card->SetCardContent(content);
        // Several cards fan out a little; a lone card stands straight.
        const float tilt = settings && count >= 2 ? settings->cardRotation * (j % 2 == 0 ? 1.f : -1.f) : 0.f;
        // The sign alternates by position: with cardRotation 5, three cards get 5, -5 and 5.
        card->SetRotation(tilt);
        card->SetFlipped(content.isClaimed, false);
        card->SetShowRv(false);
        card->SetScale(settings ? settings->cardOverviewScale : 0.5f);
        card->SetInteractable(false);
        card->SetTutorialEnabled(false);
    }
}

// Speed is in fill per second, so the time depends on what is left: from 0.25 at speed 1.5 the
// line needs 0.75 / 1.5 = 0.5 seconds.
Promise<> DailyRewardsRowView::FillImage(Image* line, float speed, Ease ease) {
    if (!line) return Promise<>::Resolved();
    // A speed of zero or less cannot give a duration, so the line jumps to full. A line already
    // full finishes at once, which lets a filled row pass through AnimateFillUp without delay.
    if (speed <= 0.f || line->fillAmount >= 1.f) {
        line->fillAmount = 1.f;
        return Promise<>::Resolved();
    }
    Promise<> done;
    // The tween's callbacks run later, when the image may be gone; they test this reference before
    // they touch it.
    Ref<Image> target(line);
    Tween::To([target] { return target ? target->fillAmount : 1.f; },
              [target](float v) {
                  if (target) target->fillAmount = v;
              },
              1.f, (1.f - line->fillAmount) / speed)
        .SetEase(ease)
        .SetLink(this)
        .OnComplete([done]() mutable { done.Resolve(); });
    return done;
}

// At speed 2 an empty incoming line takes 0.5 seconds and the badge changes colour in the same
// time; the outgoing line then takes another 0.5 seconds, unless this is the last day to fill.
Promise<> DailyRewardsRowView::AnimateFillUp(bool isLast) {
    const float speed = settings ? settings->dayFillSpeed : 0.f;
    std::vector<Promise<>> first;
    if (lineBottomImage && lineBottomImage->gameObject()->activeSelf()) first.push_back(FillImage(lineBottomImage.get(), speed, Ease::Linear));
    // A day that is already filled neither changes colour nor pops again. This is the usual case
    // for the first row AnimateToDay visits.
    if (!isFilled && dayBackgroundImage && settings) {
        const float seconds = speed > 0.f ? 1.f / speed : 0.f;
        // The colour tween is not added to the awaited list. It lasts as long as a full line fill,
        // so it ends about when an incoming line that started empty does.
        if (seconds > 0.f) Tween::ColorTo(dayBackgroundImage.get(), settings->dayFillColor, seconds).SetLink(this);
        else dayBackgroundImage->color = settings->dayFillColor;
        if (dayBackgroundAnimation) first.push_back(dayBackgroundAnimation->Play(false, true));
    }
    // Set before the animations end, so a second call meanwhile does not replay the badge.
    isFilled = true;
    Ref<DailyRewardsRowView> self(this);
    return Promise<>::All(first).Then(this, [self, isLast, speed] {
        // Runs after the first stage, so the row is checked again. The outgoing line is left alone
        // on the target day and where it is switched off.
        if (!self || isLast || !self->lineTopImage || !self->lineTopImage->gameObject()->activeSelf()) return Promise<>::Resolved();
        return self->FillImage(self->lineTopImage.get(), speed, Ease::Linear);
    });
}

DailyRewardsRowView* DailyRewardsRowView::Create(Transform* parent, int index) {
    BoxContainer* row = UIBuilder::HBox(parent, {.name = "Day" + std::to_string(index + 1), .separation = 24.f,
                                                 .alignment = BoxAlignment::Begin, .minimumSize = {0, 210}});
    // The track: a line from the row above, the day's badge, a line to the row below.
    RectTransform* track = UIBuilder::Element(row->transform(), "Track", {200, 210});
    UIBuilder::SetLayout(track, {.horizontal = SizeFlags::ShrinkBegin, .minimumSize = {200, 210}});
    // Shared by both lines: each is 105 high, half of the 210 track, so together they span the
    // row. They start empty.
    const ImageDef line{.name = "Line", .size = {16, 105}, .color = Color::Hex(0x06D6A0), .fillMethod = FillMethod::Vertical,
                        .fillAmount = 0.f, .raycastTarget = false};
    // The days run down the screen: the line coming in from the day above
    // fills first (the "bottom" line of the day), the line going on to the
    // next day after it (its "top" line); both fill downwards.
    Image* bottom = UIBuilder::Image(track, line, "LineIn");
    // Anchored to the top edge and moved down by 52.5, half its height, so it covers the upper
    // half of the track; the outgoing line mirrors this from the bottom edge.
    bottom->rectTransform()->Place({0.5f, 1.f}, {0, -52.5f}, {16, 105});
    bottom->fillOrigin = 1;
    Image* top = UIBuilder::Image(track, line, "LineOut");
    top->rectTransform()->Place({0.5f, 0.f}, {0, 52.5f}, {16, 105});
    top->fillOrigin = 1;
    // Created after the lines, so it is drawn over the point where they meet.
    Image* badge = UIBuilder::Image(track, {.name = "Badge", .size = {180, 100}, .color = Color::Hex(0x33457A), .cornerRadius = 50.f,
                                            .borderColor = Color::Hex(0xF1FAEE), .borderWidth = 5.f, .raycastTarget = false});
    auto* pop = badge->gameObject()->AddComponent<UiScaleAnimationView>();
    pop->punch = true;
    pop->fromMultiplier = 0.f;
    pop->toMultiplier = 0.2f;
    pop->duration = 0.3f;
    Text* label = UIBuilder::Text(badge, {.name = "Day", .style = "Body", .size = {136, 64}, .bold = true, .autoSize = true});
    Image* check = UIBuilder::Image(track, {.name = "Check", .sprite = "icon_check", .size = {70, 70}, .color = Color::Hex(0x06D6A0),
                                            .raycastTarget = false, .position = {84, 42}});
    BoxContainer* cards = UIBuilder::HBox(row->transform(), {.name = "Cards", .separation = 16.f, .alignment = BoxAlignment::Center,
                                                              .horizontal = SizeFlags::Fill | SizeFlags::Expand});
    Text* tomorrow = UIBuilder::Text(row, {.name = "Tomorrow", .text = Localization::GetTranslation("DailyRewards.Tomorrow"),
                                           .style = "Badge", .size = {190, 64}, .autoSize = true});
    UIBuilder::SetLayout(tomorrow->rectTransform(), {.horizontal = SizeFlags::ShrinkEnd, .vertical = SizeFlags::ShrinkCenter,
                                                     .minimumSize = {190, 64}});
    auto* view = row->gameObject()->AddComponent<DailyRewardsRowView>();
    view->lineTopImage = top;
    view->lineBottomImage = bottom;
    view->dayBackgroundImage = badge;
    view->dayBackgroundAnimation = pop;
    view->dayText = label;
    view->checkmarkTransform = check->gameObject();
    view->cardsContainer = cards->transform();
    view->tomorrowTransform = tomorrow->gameObject();
    check->gameObject()->SetActive(false);
    tomorrow->gameObject()->SetActive(false);
    // Comes after the wiring because it writes through dayText; the label was created without any
    // text.
    view->SetDay(index);
    return view;
}
