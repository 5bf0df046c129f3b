// The leaderboard widget: the player's row fixed in the middle of a clipped
// window, the bots' rows inside m_N1, which slides down as the player climbs
// so the bots above pass the player; then the passed bots move one row
// further down and count one rank more. Balls fly from the win screen's
// score into the player's row, and the milestone badge shows the best
// milestone reached.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/foundation/SingletonMB.h"

class LeaderboardManager;
class LeaderboardPlayerSlot;
class RectTransform;
class Text;
class Transform;
struct LeaderboardConfig;

class LeaderBoard : public SingletonMB<LeaderBoard> {
public:
    static constexpr const char* kObjectName = "Leaderboard";
    // Rows shown at once in the window (the player's in the middle).
    static constexpr int kVisibleRows = 5;
    static constexpr float kRowWidth = 700.f;  // highlighted (x1.2) it still fits a 9:20 phone's card
    // The window leaves room for the player's row grown to 1.2.
    static constexpr float kWindowWidth = 930.f;

    LeaderboardManager* m_LeaderboardManager = nullptr;
    GameObject* m_PlayerSlotObject = nullptr;   // hidden row template, inside m_N1
    float m_SlotOffset = 120.f;
    GameObject* m_LeaderboardObject = nullptr;  // the whole widget
    LeaderboardPlayerSlot* m_PlayerSlot = nullptr;
    std::vector<LeaderboardPlayerSlot*> m_BotSlotList;
    GameObject* m_BallPictoObject = nullptr;    // hidden flying ball, with a child "N2"
    std::vector<std::string> m_FlagList;        // flag sprites
    Transform* m_N1 = nullptr;
    Ease m_BotsAnimationEasing = Ease::InOutCubic;
    GameObject* m_RankCohortObject = nullptr;
    Text* m_TextRankCohort = nullptr;
    // Where the balls fly from (the win screen's score); none: the bottom of the widget.
    Transform* m_BallFrom = nullptr;
    std::vector<Color> m_ColorList;

    // Builds the player's row and the bots: `nbrBotsBefore` below, ranks
    // pastRank + k, and `nbrBotsAfter` above with ranks `aboveRanks` (nearest
    // first; pastRank - k when empty). Names: below first, then above.
    void Create(int pastRank, int pastScore, int nbrBotsBefore, int nbrBotsAfter, const std::vector<std::string>& botsNameList,
                const std::vector<int>& aboveRanks = {});
    void StartAnim(float timingBallCollect, int pastRank, int newRank, float timingBots);
    void UpdateBotRank(int newPlayerRank, int pastPlayerRank);
    void UpdateAffichageRankCohort(int rankCohortToShow, bool hasFx);
    void UpdateScoreToShow(int score, int rank);
    // Rows built by Create (the player's and the bots').
    int RowsBuilt() const { return static_cast<int>(m_BotSlotList.size()) + (m_PlayerSlot ? 1 : 0); }
    // Ball flights started by StartAnim.
    int FlightsStarted() const { return m_FlightsStarted; }

    // The widget under `parent` (a canvas or a screen's column), hidden
    // until Create.
    static LeaderBoard* Build(Transform* parent, const LeaderboardConfig& config);

private:
    Routine BallFlights(float budget);
    Routine UpdateBotRankAfter(float delay, int newRank, int pastRank);
    void Fly();
    int m_FlightsStarted = 0;
};
