/*
 * Hands the game scene a callback that creates one object carrying the ShopManager component.
 */
#include "game/shop/ShopSetup.h"

#include "engine/core/GameObject.h"
#include "game/core/GameScenes.h"
#include "game/shop/ShopManager.h"

void ShopSetup::Register() {
    GameScenes::AddGameContributor("shop", [] { GameObject::Create("ShopManager")->AddComponent<ShopManager>(); });
}
