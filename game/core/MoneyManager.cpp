/*
 * Caches the balance in front of the settings store, writes changes through at once and notifies
 * listeners only from the three-argument setter.
 */
#include "game/core/MoneyManager.h"

#include "engine/prefs/PlayerPrefs.h"

int MoneyManager::Money() {
    if (m_Money < 0) m_Money = PlayerPrefs::GetInt("money", 0);
    return m_Money;
}

void MoneyManager::SetMoney(int value) {
    m_Money = value;
    PlayerPrefs::SetInt("money", value);
}

int MoneyManager::CumulatedMoney() const { return PlayerPrefs::GetInt("totalMoney", 0); }
void MoneyManager::SetCumulatedMoney(int value) const { PlayerPrefs::SetInt("totalMoney", value); }

void MoneyManager::SetMoney(int Value, bool IsDisplay, bool SaveCumulatedMoney) {
    // Must run before the balance is overwritten: going from 100 to 130 adds 30 to the total,
    // while a drop to 80 adds nothing.
    if (SaveCumulatedMoney && Money() < Value) SetCumulatedMoney(CumulatedMoney() + (Value - Money()));
    SetMoney(Value);
    OnMoneyChanged.Invoke(Money());
    if (IsDisplay) OnDisplayMoneyChanged.Invoke(Money());
}

std::string MoneyManager::GetMoneySymbol() { return "<sprite=\"coin\" index=0 color=FFCC00 >"; }
