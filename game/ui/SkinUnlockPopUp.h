// The small popup of the win screen when its gauge reaches a skin: the skin
// as the painter draws it and a button to wear it at once; the close button
// keeps the skin worn until now. Opens through the popup queue, so it waits
// for any popup already up.
//
//   popUp->Show(item);   // "<popups>/SkinUnlockPopUp/Window/Card/Column/Equip", ".../Column/Header/Close"
#pragma once
#include "engine/core/Component.h"
#include "engine/promise/Promise.h"

class Image;
struct Item;

class SkinUnlockPopUp : public Component {
public:
    static constexpr const char* kName = "SkinUnlockPopUp";

    Image* _unlockedItem = nullptr;  // the skin's picture in the open popup
    const Item* _item = nullptr;

    // Opens the popup for the skin (resolved once it has closed).
    Promise<> Show(const Item* item);
    // Wears the skin and closes the popup.
    void EquipItem();
    // Closes the popup, wearing nothing new.
    void Close();
};
