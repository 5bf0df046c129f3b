// Draws a skin from its look (shape, pattern, primary and secondary colour)
// as a vector sprite, so the shop, the rewards and the prize popups show the
// skin itself at any size.
//
//   image->sprite = SkinPainter::SpriteFor(*item);   // "skin_ball_classic"
//
// The look fills a 100 x 100 box with a margin: the shape in the primary
// colour, the pattern in the secondary one clipped to the shape, a soft
// highlight, and an outline (the secondary colour for a solid look, a darker
// primary otherwise). Cups show their opening as a darker ellipse.
#pragma once
#include <string>

#include "engine/render/VectorDrawing.h"
#include "game/shop/Item.h"
#include "game/shop/ShopCatalogue.h"

class Canvas;

class SkinPainter {
public:
    static VectorDrawing Draw(const SkinLook& look);
    // "skin_" + the skin's ID.
    static std::string SpriteName(const Item& item);
    // The skin's sprite, registered (natural size 128 x 128) the first time
    // and again whenever the skin's look has changed since.
    static std::string SpriteFor(const Item& item);
    static void RegisterAll(const ShopCatalogue::Data& data);

    // A contact sheet on a screen canvas of its own: every skin of each
    // configuration of the loaded catalogue, kind by kind in shop order,
    // with its ID. Null (one error line) when no catalogue is loaded.
    static Canvas* BuildSheet(const std::string& canvasName = "SkinSheet", int sortingOrder = 900);
    // The gallery's "Skins" entry: the sheet over the game scene.
    static void RegisterGallery();
};
