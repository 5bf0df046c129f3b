/*
 * Builds one leaderboard row and keeps its texts, flag and colours in step with a rank. Build
 * creates the widgets and stores the pointers and the colour list, then Init fills the row for the
 * player or for a bot. While ranks change, UpdateMe rewrites the numbers, and both it and Init
 * leave the painting to UpdateColor, which reads m_Rank, m_IsPlayer and m_ColorList. The remaining
 * methods animate scale and height through tweens, and DeLightMe hands its timed sequence to a
 * coroutine.
 */
#include "game/leaderboard/LeaderboardPlayerSlot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBuilder.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

// Each channel, alpha included, covers the given share of its distance to 1: 0.4 with a share of
// 0.5 becomes 0.7. A share of 0 changes nothing and a share of 1 gives opaque white.
Color LeaderboardPlayerSlot::TowardWhite(const Color& c, float share) {
    return {c.r + (1.f - c.r) * share, c.g + (1.f - c.g) * share, c.b + (1.f - c.b) * share, c.a + (1.f - c.a) * share};
}

Color LeaderboardPlayerSlot::BandColor(const std::vector<Color>& colors, int rank) {
    if (colors.empty()) return Color::white();
    const int n = static_cast<int>(colors.size());
    // Fifty ranks share a colour and the list repeats: with four colours, rank 49 is in band 0,
    // rank 50 in band 1, and rank 230 gives 4 % 4, band 0 again.
    int band = static_cast<int>(std::floor(static_cast<double>(rank) / 50.0)) % n;
    // The remainder keeps the sign of a negative rank. Rank -1 floors to band -1, and adding n
    // turns that into the last colour instead of an index before the list.
    if (band < 0) band += n;
    return colors[band];
}

// Row [Back (background 0) [Inset [Front (background 1) [Pad [Content [Rank, Flag, Name, Score]]]]]]
LeaderboardPlayerSlot* LeaderboardPlayerSlot::Build(Transform* parent, Vector2 size, const std::vector<Color>& colors) {
    RectTransform* row = UIBuilder::Element(parent, "Row", size);
    auto* slot = row->gameObject()->AddComponent<LeaderboardPlayerSlot>();
    slot->m_ColorList = colors;
    slot->m_FondColorized[0] = UIBuilder::Image(row, {.name = "Back", .cornerRadius = 30, .raycastTarget = false, .stretch = true});
    MarginContainer* inset = UIBuilder::Margin(slot->m_FondColorized[0]->transform(), {.name = "Inset", .margins = Margins::All(6)});
    // The two backgrounds take their colours from the rank, not the theme.
    slot->m_FondColorized[1] = UIBuilder::Image(inset, {.name = "Front", .cornerRadius = 24, .raycastTarget = false});
    MarginContainer* pad = UIBuilder::Margin(slot->m_FondColorized[1]->transform(), {.name = "Pad", .margins = {24, 0, 24, 0}});
    BoxContainer* content = UIBuilder::HBox(pad->transform(), {.name = "Content", .separation = 20});
    slot->m_TextRank = UIBuilder::Text(content, {.name = "Rank", .style = "LeaderboardRank", .alignment = TextAlign::MiddleLeft, .autoSize = true});
    UIBuilder::SetLayout(slot->m_TextRank->rectTransform(), {.minimumSize = {200, 0}});
    slot->m_FlagImage = UIBuilder::Image(content, {.name = "Flag", .size = {72, 48}, .raycastTarget = false});
    UIBuilder::SetLayout(slot->m_FlagImage->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter, .minimumSize = {72, 48}});
    slot->m_TextName = UIBuilder::Text(content, {.name = "Name", .style = "LeaderboardName", .alignment = TextAlign::MiddleLeft, .autoSize = true});
    UIBuilder::SetLayout(slot->m_TextName->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand});
    slot->m_TextScore = UIBuilder::Text(content, {.name = "Score", .style = "LeaderboardScore", .alignment = TextAlign::MiddleRight, .autoSize = true});
    UIBuilder::SetLayout(slot->m_TextScore->rectTransform(), {.minimumSize = {180, 0}});
    return slot;
}

void LeaderboardPlayerSlot::Init(const std::string& name, int rank, int score, bool isPlayer, const std::string& flagSprite) {
    if (m_TextName) m_TextName->text = name;
    m_IsPlayer = isPlayer;
    m_Rank = rank;
    if (m_TextRank) m_TextRank->text = "#" + std::to_string(rank);
    // Both heights start from where the row stands now, so the row must be placed before Init is
    // called.
    m_PosYGoal = m_PosY = transform()->localPosition().y;
    if (isPlayer) {
        if (m_TextScore) {
            m_TextScore->gameObject()->SetActive(true);
            m_TextScore->text = std::to_string(score);
        }
        if (m_FlagImage) m_FlagImage->gameObject()->SetActive(false);
    } else {
        if (m_TextScore) m_TextScore->gameObject()->SetActive(false);
        if (m_TextName) {
            m_TextName->transform()->SetLocalScale({0.8f, 0.8f, 1.f});
            // Near black on the light bot rows, (0.02, 0.02, 0.02).
            UIBuilder::SetStyle(m_TextName, "LeaderboardBotName");
        }
        if (m_FlagImage) {
            m_FlagImage->gameObject()->SetActive(true);
            m_FlagImage->sprite = flagSprite;
        }
    }
    // Comes last because the colours depend on the m_Rank and m_IsPlayer set above.
    UpdateColor();
}

void LeaderboardPlayerSlot::UpdateMe(int scoreToShow, int rankToShow) {
    // Text and colours that depend on the rank are redone just when it changes, while the score is
    // rewritten on each call.
    if (rankToShow != m_Rank) {
        m_Rank = rankToShow;
        if (m_TextRank) m_TextRank->text = "#" + std::to_string(rankToShow);
        UpdateColor();
    }
    if (m_TextScore) m_TextScore->text = std::to_string(scoreToShow);
}

void LeaderboardPlayerSlot::UpdateColor() {
    Color colour = BandColor(m_ColorList, m_Rank);
    if (m_IsPlayer) {
        if (m_FondColorized[0]) m_FondColorized[0]->color = colour;
        if (m_FondColorized[1]) m_FondColorized[1]->color = Color::white();
    } else {
        // The front starts from the already lightened back: a channel of 0.5 becomes 0.65 on the
        // back and 0.825 on the front.
        Color back = TowardWhite(colour, 0.3f);
        if (m_FondColorized[0]) m_FondColorized[0]->color = back;
        if (m_FondColorized[1]) m_FondColorized[1]->color = TowardWhite(back, 0.5f);
    }
}

void LeaderboardPlayerSlot::HighLightMe() { Tween::Scale(transform(), 1.2f, 0.2f).SetEase(Ease::Linear).SetLink(this); }

void LeaderboardPlayerSlot::DeLightMe(float delay) { StartCoroutine(DeLight(delay)); }

Routine LeaderboardPlayerSlot::DeLight(float delay) {
    co_await WaitForSeconds(delay);
    Tween::Scale(transform(), 1.f, 0.1f).SetEase(Ease::Linear).SetLink(this);
    // Waits as long as the shrinking tween lasts, so the haptic and the sound land when the row is
    // back at its normal size.
    co_await WaitForSeconds(0.1f);
    HapticManager::ImpactHeavy();
    if (SoundManager* sound = SoundManager::Instance()) sound->playLevelPassed();
}

void LeaderboardPlayerSlot::GotToPosition(float posYGoal, float timing, float delay) {
    // The goal is stored at once, even though the move itself starts after the delay.
    m_PosYGoal = posYGoal;
    Tween::LocalMoveY(transform(), posYGoal, timing).SetEase(Ease::OutSine).SetDelay(delay).SetLink(this);
}
