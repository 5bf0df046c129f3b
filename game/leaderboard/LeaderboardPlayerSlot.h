// One row of the leaderboard: "#rank", a flag (bots) or the score (the
// player), the name, on two rounded backgrounds coloured by rank band.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

class Image;
class Text;
class Transform;

class LeaderboardPlayerSlot : public Component {
public:
    Text* m_TextName = nullptr;
    Text* m_TextRank = nullptr;
    Text* m_TextScore = nullptr;
    Image* m_FondColorized[2] = {nullptr, nullptr};
    int m_Rank = 0;
    float m_PosYGoal = 0.f;
    float m_PosY = 0.f;
    std::vector<Color> m_ColorList;
    bool m_IsPlayer = false;
    Image* m_FlagImage = nullptr;

    void Init(const std::string& name, int rank, int score, bool isPlayer, const std::string& flagSprite);
    void UpdateMe(int scoreToShow, int rankToShow);
    void UpdateColor();
    // Grows to 1.2 in 0.2 s.
    void HighLightMe();
    // After `delay`: back to 1 in 0.1 s, then a heavy haptic and the level-passed sound.
    void DeLightMe(float delay);
    void GotToPosition(float posYGoal, float timing, float delay);

    // The background colours a rank gives (player: colour and white; a bot:
    // 30 % toward white, then that 50 % toward white).
    static Color BandColor(const std::vector<Color>& colors, int rank);
    static Color TowardWhite(const Color& c, float share);

    // A row of `width` x `height` canvas units under `parent`, not yet Init.
    static LeaderboardPlayerSlot* Build(Transform* parent, Vector2 size, const std::vector<Color>& colors);

private:
    Routine DeLight(float delay);
};
