// The money balance ("money") and the total ever gained ("totalMoney").
// A scene singleton of the game scene; the balance is cached after its first
// read, so each level starts from the stored value.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/foundation/SingletonMB.h"

class MoneyManager : public SingletonMB<MoneyManager> {
public:
    Event<int> OnMoneyChanged;         // every SetMoney, with the new balance
    Event<int> OnDisplayMoneyChanged;  // SetMoney asked to update the display

    // The balance, loaded from the store on first use.
    int Money();
    // Sets the balance and stores it, without notifying (use the three-
    // argument SetMoney to notify).
    void SetMoney(int value);

    // "totalMoney", not cached.
    int CumulatedMoney() const;
    void SetCumulatedMoney(int value) const;

    // Gains (a value above the balance) also add to the total when
    // SaveCumulatedMoney; then the balance is stored, OnMoneyChanged raised,
    // and OnDisplayMoneyChanged when IsDisplay.
    void SetMoney(int Value, bool IsDisplay, bool SaveCumulatedMoney);

    // The rich-text tag that draws the coin icon.
    static std::string GetMoneySymbol();

private:
    int m_Money = -1;  // -1: not loaded yet
};
