// How a level ended, as one value: what the end screens show. The level run
// fills it as the level ends and hands it to the game state machine
// (GeneralManager::HandOverResult), which passes it to every screen that
// listens (GeneralManager::OnLevelResult) before the state becomes Win or
// Lose. Screens read it, never the level run's own fields.
#pragma once

struct LevelResult {
    bool won = false;
    int level = 0;       // the level number played (before a win advances it)
    int score = 0;       // the final bucket's count as shown: its value plus the balls the subtractors took
    int valueSum = 0;    // the value of the balls in the final bucket alone
    int stars = 0;       // 0..3, earned on a win (0 on a loss)
    int goals[3] = {0, 0, 0};  // the three star goals; the first one wins the level
    int coins = 0;       // coins collected in the level
    int bestScore = 0;   // the best score so far, this level's included
    bool isBestScore = false;  // this level set it
};
