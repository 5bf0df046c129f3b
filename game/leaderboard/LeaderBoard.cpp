/*
 * Builds the leaderboard and animates the player's climb past the bots. Build lays out a hidden
 * board, Create fills it with the player's row, fixed in the middle of the window, and with bot
 * rows inside N1, and StartAnim slides N1 down so that the player seems to rise. The bots' m_Rank
 * decides both how far N1 slides and which rows are renumbered at the end, so ranks and row
 * heights have to agree. Meanwhile stars fly to the player's score as objects of their own.
 */
#include "game/leaderboard/LeaderBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBuilder.h"
#include "game/config/Localization.h"
#include "game/leaderboard/LeaderboardConfig.h"
#include "game/leaderboard/LeaderboardPlayerSlot.h"
#include "game/services/SoundManager.h"

// Leaderboard [Badge [Crown, Text], Window (clips) [N1 [Template, bots...], You], BallPicto [N2]]
LeaderBoard* LeaderBoard::Build(Transform* parent, const LeaderboardConfig& config) {
    const float offset = config.SlotOffset;
    const float windowHeight = offset * kVisibleRows;
    const float badgeHeight = 110.f;
    // The badge hangs from the top edge and the window stands on the bottom one; the extra 20 is
    // the gap between them.
    RectTransform* root = UIBuilder::Element(parent, kObjectName, {kWindowWidth, windowHeight + badgeHeight + 20.f});
    auto* board = root->gameObject()->AddComponent<LeaderBoard>();
    board->m_SlotOffset = offset;
    board->m_FlagList = config.Flags;
    board->m_BotsAnimationEasing = config.BotsAnimationEasing;
    board->m_ColorList = config.Colors;
    board->m_LeaderboardObject = root->gameObject();

    // The milestone badge: a crown and "TOP 5000", above the window.
    BoxContainer* badge = UIBuilder::HBox(root->transform(), {.name = "Badge", .separation = 16, .alignment = BoxAlignment::Center,
                                                 .size = {kRowWidth, badgeHeight}});
    badge->rectTransform()->Place({0.5f, 1.f}, {0, 0}, {kRowWidth, badgeHeight}, {0.5f, 1.f});
    Image* crown = UIBuilder::Image(badge, {.name = "Crown", .sprite = "icon_crown", .style = "LeaderboardCrown", .size = {96, 96},
                                            .iconTint = true, .raycastTarget = false});
    UIBuilder::SetLayout(crown->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {96, 96}});
    board->m_TextRankCohort = UIBuilder::Text(badge, {.name = "Text", .style = "LeaderboardBadge", .autoSize = true});
    UIBuilder::SetLayout(board->m_TextRankCohort->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {420, badgeHeight}});
    board->m_RankCohortObject = badge->gameObject();
    board->m_RankCohortObject->SetActive(false);

    RectTransform* window = UIBuilder::Element(root->transform(), "Window", {kWindowWidth, windowHeight});
    // Centred pivot: the player's row, at the window's local origin, sits in its middle.
    window->Place({0.5f, 0.f}, {0, windowHeight * 0.5f}, {kWindowWidth, windowHeight});
    window->gameObject()->AddComponent<RectMask2D>();
    RectTransform* n1 = UIBuilder::Element(window->transform(), "N1", {kRowWidth, offset});
    board->m_N1 = n1->transform();
    // Rows are 14 lower than the slot step, which leaves the gap between neighbours. Create uses
    // the same size.
    LeaderboardPlayerSlot* templ = LeaderboardPlayerSlot::Build(n1->transform(), {kRowWidth, offset - 14.f}, config.Colors);
    templ->gameObject()->SetName("Template");
    board->m_PlayerSlotObject = templ->gameObject();
    board->m_PlayerSlotObject->SetActive(false);

    Image* ball = UIBuilder::Image(root, {.name = "BallPicto", .size = {56, 56}, .raycastTarget = false});
    ball->color = Color(0, 0, 0, 0);
    UIBuilder::Image(ball, {.name = "N2", .sprite = "icon_star", .style = "LeaderboardBall", .size = {56, 56}, .iconTint = true,
                            .raycastTarget = false});
    // Stays hidden: Fly builds its own stars and uses this object only to find their parent.
    board->m_BallPictoObject = ball->gameObject();
    board->m_BallPictoObject->SetActive(false);

    // Create turns the board on once its rows exist. StartAnim needs that call first, for the
    // player's row and for an active object to run its coroutines.
    root->gameObject()->SetActive(false);
    return board;
}

// Meant for one call per board, after Build has set m_N1: it adds rows and clears none, so a
// second call would stack another set on the first.
void LeaderBoard::Create(int pastRank, int pastScore, int nbrBotsBefore, int nbrBotsAfter,
                         const std::vector<std::string>& botsNameList, const std::vector<int>& aboveRanks) {
    const Vector2 rowSize{kRowWidth, m_SlotOffset - 14.f};
    Transform* window = m_N1->parent();
    // The names are listed with the rows below the player first, then those above; a missing name
    // gives an empty string.
    auto nameAt = [&](int i) { return i >= 0 && i < static_cast<int>(botsNameList.size()) ? botsNameList[i] : std::string(); };
    auto flag = [&]() {
        return m_FlagList.empty() ? std::string() : m_FlagList[Random::Range(0, static_cast<int>(m_FlagList.size()))];
    };
    // The player's row sits in the window itself, over the sliding bots.
    m_PlayerSlot = LeaderboardPlayerSlot::Build(window, rowSize, m_ColorList);
    m_PlayerSlot->gameObject()->SetName("You");
    m_PlayerSlot->transform()->SetLocalPosition({0, 0, 0});
    m_PlayerSlot->Init(Localization::GetTranslation("Generic.You"), pastRank, pastScore, true, "");
    m_PlayerSlot->gameObject()->SetActive(true);

    auto bot = [&](int k, float y, const std::string& name, int rank) {
        LeaderboardPlayerSlot* slot = LeaderboardPlayerSlot::Build(m_N1, rowSize, m_ColorList);
        slot->gameObject()->SetName("Bot" + std::to_string(k));
        slot->transform()->SetLocalPosition({0, y, 0});
        slot->Init(name, rank, 0, false, flag());
        slot->gameObject()->SetActive(true);
        m_BotSlotList.push_back(slot);
    };
    // Rows below the player hold the worse ranks: from rank 10, the first is 11 at one step down
    // and the second is 12 at two.
    for (int k = 1; k <= nbrBotsBefore; ++k) bot(k, -m_SlotOffset * static_cast<float>(k), nameAt(k - 1), pastRank + k);
    for (int k = 1; k <= nbrBotsAfter; ++k) {
        // The given ranks are for the rows above, nearest the player first; they may skip ranks
        // when there are fewer rows than ranks passed. Past the end of that list the ranks just
        // count down from the player's. They must improve with height, or the slide in StartAnim
        // would stop at the wrong row.
        int rank = k <= static_cast<int>(aboveRanks.size()) ? aboveRanks[k - 1] : pastRank - k;
        bot(nbrBotsBefore + k, m_SlotOffset * static_cast<float>(k), nameAt(nbrBotsBefore + k - 1), rank);
    }
    m_PlayerSlot->UpdateMe(pastScore, pastRank);
    m_LeaderboardObject->SetActive(true);
}

void LeaderBoard::StartAnim(float timingBallCollect, int pastRank, int newRank, float timingBots) {
    if (!m_PlayerSlot) return;
    m_PlayerSlot->HighLightMe();
    // The half second held back leaves room for the last star, which is in the air for 0.3 s.
    StartCoroutine(BallFlights(timingBallCollect - 0.5f));
    // The rows passed: every rank passed, or the capped rows standing for them.
    int passedRows = 0;
    // Climbing from rank 10 to 7 counts the rows ranked 9, 8 and 7. The player's old rank is left
    // out, as no bot holds it.
    for (LeaderboardPlayerSlot* s : m_BotSlotList)
        if (s->m_Rank >= newRank && s->m_Rank < pastRank) ++passedRows;
    // Three passed rows bring N1 down three steps, so the bot that held the new rank ends exactly
    // under the player's row. UpdateBotRank then moves it out of the way.
    const float goal = -m_SlotOffset * static_cast<float>(passedRows);
    Tween::LocalMoveY(m_N1, goal, timingBots).SetEase(m_BotsAnimationEasing).SetLink(this);
    m_PlayerSlot->DeLightMe(timingBots - 0.1f);
    // Starts just before the slide ends. The two can overlap because the rows move inside N1 while
    // the slide moves N1 itself.
    StartCoroutine(UpdateBotRankAfter(timingBots - 0.05f, newRank, pastRank));
}

Routine LeaderBoard::UpdateBotRankAfter(float delay, int newRank, int pastRank) {
    co_await WaitForSeconds(delay);
    UpdateBotRank(newRank, pastRank);
}

void LeaderBoard::UpdateBotRank(int newPlayerRank, int pastPlayerRank) {
    // The passed bots, nearest the new rank first; each waits 0.02 s per row
    // (the rank difference, when every passed rank has its row).
    std::vector<LeaderboardPlayerSlot*> passed;
    // The rows are gathered and sorted before any is renumbered, so the new ranks cannot change
    // which rows are picked.
    for (LeaderboardPlayerSlot* s : m_BotSlotList)
        if (s->m_Rank >= newPlayerRank && s->m_Rank < pastPlayerRank) passed.push_back(s);
    std::sort(passed.begin(), passed.end(), [](auto* a, auto* b) { return a->m_Rank < b->m_Rank; });
    for (size_t i = 0; i < passed.size(); ++i) {
        LeaderboardPlayerSlot* s = passed[i];
        s->UpdateMe(0, s->m_Rank + 1);
        // Each passed row drops one step: the one under the player clears its place, and the
        // lowest fills the gap the player left among the bots. The third row starts after 0.04 s.
        s->GotToPosition(s->transform()->localPosition().y - m_SlotOffset, 0.2f, static_cast<float>(i) * 0.02f);
    }
}

void LeaderBoard::UpdateAffichageRankCohort(int rankCohortToShow, bool hasFx) {
    if (!m_RankCohortObject) return;
    m_RankCohortObject->SetActive(true);
    if (m_TextRankCohort) m_TextRankCohort->text = Localization::GetTranslation("Leaderboard.Top", rankCohortToShow);
    if (hasFx) {
        Transform* t = m_RankCohortObject->transform();
        // Finishes a pop still running, so the scale read next is the resting one. Otherwise quick
        // repeated calls would take an enlarged scale as the goal and the badge would keep
        // growing.
        Tweens::Complete(t);
        Vector3 scale = t->localScale();
        t->SetLocalScale(scale * 1.2f);
        Tween::Scale(t, scale, 0.1f).SetEase(Ease::Linear).SetLink(this);
        if (SoundManager* sound = SoundManager::Instance()) sound->playStepPassed();
    }
}

void LeaderBoard::UpdateScoreToShow(int score, int rank) {
    if (m_PlayerSlot) m_PlayerSlot->UpdateMe(score, rank);
}

Routine LeaderBoard::BallFlights(float budget) {
    // Three stars, 0.1 s apart, for each whole 0.3 s of the budget: 1 s gives 9 stars. A budget
    // below 0.3 s gives none, and a negative one is caught before the division.
    const int count = budget > 0.f ? 3 * static_cast<int>(std::floor(budget / 0.3f)) : 0;
    for (int i = 0; i < count; ++i) {
        Fly();
        co_await WaitForSeconds(0.1f);
    }
}

void LeaderBoard::Fly() {
    // The score text is where the stars land, so without it there is nothing to fly to.
    if (!m_BallPictoObject || !m_PlayerSlot || !m_PlayerSlot->m_TextScore) return;
    Transform* parent = m_BallPictoObject->transform()->parent();
    GameObject* ball = UIBuilder::Image(parent, {.name = "Ball", .size = {56, 56}, .raycastTarget = false})->gameObject();
    // The outer image is invisible and only carries the path; the star seen is its child, which
    // can then move on its own.
    ball->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    Image* n2 = UIBuilder::Image(ball->transform(), {.name = "N2", .sprite = "icon_star", .style = "LeaderboardBall", .size = {56, 56},
                                                     .iconTint = true, .raycastTarget = false});
    ++m_FlightsStarted;
    // With no source set, the stars start half a window height below the board's position.
    Vector3 from = m_BallFrom ? m_BallFrom->position()
                              : m_LeaderboardObject->transform()->position() - Vector3{0, m_SlotOffset * kVisibleRows * 0.5f, 0};
    ball->transform()->SetPosition(from);
    ball->SetActive(true);
    Vector3 to = m_PlayerSlot->m_TextScore->transform()->position();
    // The child swings out and back in two runs of 0.15 s, as long as the 0.3 s flight of its
    // parent. The star therefore follows a curve and is back on the straight path when it lands.
    Tween::LocalMove(n2->transform(), {100, 100, 0}, 0.15f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetLink(ball);
    // The goal is read once at launch, so the star heads for where the score was then. Both tweens
    // are linked to the star, so they end with it if it is destroyed early.
    Tween::Move(ball->transform(), to, 0.3f).SetEase(Ease::Linear).SetLink(ball).OnComplete([ball] {
        Object::Destroy(ball);
        if (SoundManager* sound = SoundManager::Instance()) sound->playBallCollected();
    });
}
