/*
 * Keeps the coin total in a cache backed by PlayerPrefs and announces each change through
 * OnCoinCollected. Awake finds the on-screen counter, and Start either hides it or fills it and
 * subscribes it to that event.
 */
#include "game/core/CurrencyManager.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/FeatureManager.h"

bool CurrencyManager::IsEnabled() {
    FeatureConfiguration* f = FeatureManager::Config();
    return f && (f->Currency.IsEnabled() || f->DailyRewards.IsEnabled() || f->PickupEvents.IsEnabled() ||
                 f->CurrencyBonusLevel.IsEnabled() || f->CurrencyBonusLevelV2.IsEnabled() ||
                 f->SkinUnlockedPrompt.IsEnabled() || f->FreeGift.IsEnabled());
}

int CurrencyManager::CumulatedCoins() {
    // A negative cache counts as not loaded, so it is read from the preferences again.
    if (_cumulatedCoins < 0) _cumulatedCoins = PlayerPrefs::GetInt(COINS_PREF_KEY, 0);
    return _cumulatedCoins;
}

// Does not check IsEnabled; SetCoins, AddCoins and RemoveCoins do. The cache changes before the
// event so that listeners asking for the total get the new one.
void CurrencyManager::SetCumulatedCoins(int value) {
    _cumulatedCoins = value;
    OnCoinCollected.Invoke(value);
    PlayerPrefs::SetInt(COINS_PREF_KEY, _cumulatedCoins);
}

void CurrencyManager::SetCoins(int value) {
    if (IsEnabled()) SetCumulatedCoins(value);
}

void CurrencyManager::AddCoins(int value) {
    if (IsEnabled()) SetCumulatedCoins(CumulatedCoins() + value);
}

void CurrencyManager::RemoveCoins(int value) {
    if (!IsEnabled()) return;
    // Taking 50 from 30 sets -20 and then 0, so listeners hear both values.
    SetCumulatedCoins(CumulatedCoins() - value);
    if (CumulatedCoins() < 0) SetCumulatedCoins(0);
}

void CurrencyManager::Awake() {
    // The HUD's counter, wherever the scene put it (it may start hidden).
    for (Component* c : FindObjectsOfType<Component>(true)) {
        // The interface is not a Component, so the object is kept as well: its Ref tells CoinsView
        // whether the raw view pointer may still be used.
        if (auto* view = dynamic_cast<ICoinCounterView*>(c)) {
            _coinsViewObject = c;
            _coinsView = view;
            break;
        }
    }
}

ICoinCounterView* CurrencyManager::CoinsView() const { return _coinsViewObject ? _coinsView : nullptr; }

void CurrencyManager::Start() {
    ICoinCounterView* view = CoinsView();
    if (!IsEnabled()) {
        if (view) view->Hide();
        return;
    }
    if (!view) return;
    view->Show();
    view->Initialize(CumulatedCoins());
    Ref<Component> viewObject = _coinsViewObject;
    OnCoinCollected.Add(viewObject.get(), [viewObject, view](int total) {
        if (viewObject) view->UpdateValue(total);
    });
}
