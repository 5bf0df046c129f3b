// The coin total of the coin features ("cumulatedcoins") and the on-screen
// coin counter. A scene singleton of the game scene; cached after its first
// read. While every coin feature is off, coins never change and the counter
// stays hidden.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/ICoinCounterView.h"
#include "game/foundation/SingletonMB.h"

class CurrencyManager : public SingletonMB<CurrencyManager> {
public:
    static constexpr const char* COINS_PREF_KEY = "cumulatedcoins";

    Event<int> OnCoinCollected;  // the new total, after every change

    // A coin feature is on: Currency, DailyRewards, PickupEvents,
    // CurrencyBonusLevel, CurrencyBonusLevelV2, SkinUnlockedPrompt or FreeGift.
    static bool IsEnabled();

    int CumulatedCoins();
    // Caches, raises OnCoinCollected, then stores.
    void SetCumulatedCoins(int value);

    // Only while IsEnabled.
    void SetCoins(int value);
    void AddCoins(int value);
    // Never leaves a negative total.
    void RemoveCoins(int value);

    void Awake() override;
    void Start() override;

private:
    ICoinCounterView* CoinsView() const;

    int _cumulatedCoins = -1;  // -1: not loaded yet
    Ref<Component> _coinsViewObject;
    ICoinCounterView* _coinsView = nullptr;
};
