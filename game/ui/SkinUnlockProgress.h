// The win screen's gauge towards the next skin: the skin's picture and a bar
// that fills, in percent, from where the player stood before the level to
// where the level's stars brought them, one percent at a time over about a
// second of game time. It stops on its target (never past it) and calls
// `onUnlocked` once when it reaches 100 %.
//
//   SkinUnlockProgress::Target t = SkinUnlockProgress::TargetFor(*shop, before, before + collected);
//   if (t.item) gauge->ShowAnimation(t.from, t.to, t.item, [] { ...the skin is reached... });
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Image;
class ShopManager;
class Text;
class Transform;
struct Item;

class SkinUnlockProgress : public Component {
public:
    Text* _progressionText = nullptr;
    Image* _maskImage = nullptr;  // filled from 0 to 1
    Image* _iconImage = nullptr;

    // Shows `start` (0 when below) at once, then, while the gauge's object
    // is active, counts up to min(finish, 100); `onUnlocked` when that is 100.
    void ShowAnimation(int start, int finish, const Item* item, std::function<void()> onUnlocked);

    // The percentage shown now, and whether the count is still running.
    int Shown() const { return m_Current; }
    bool IsFilling() const { return m_Filling; }

    // The skin the gauge heads for and the percentages a level moved it
    // across, from the star totals before and after the level. It follows
    // the star prices only: the cheapest skin, not kept for an offer, of a
    // kind stars pay for, that the player did not own before the level
    // (one the level's stars unlocked counts: the gauge then reaches
    // 100 %). None when only offer skins or coin items are left. The lower
    // end is the dearest skin of the alternate kind owned before the level
    // (cups for balls, balls for the rest; 0 when coins pay for that kind);
    // a price at or below it shows 0 %.
    struct Target {
        const Item* item = nullptr;
        int from = 0;
        int to = 0;
    };
    static Target TargetFor(ShopManager& shop, int startStars, int endStars);

    void Update() override;

    // The gauge under `parent`: SkinGauge [Icon [Skin], Bar [Back, Fill, Percent]].
    static SkinUnlockProgress* Create(Transform* parent);
    // Its gallery states on the win screen: the gauge filled part way, and
    // the popup of a skin the level's stars reached.
    static void RegisterGallery();
    // Gallery staging: a level won with two stars by a player who had
    // `starsBefore`, on a game scene built with the shop, its gauge and (when
    // asked) the unlocked-skin prompt on whatever the publisher's settings
    // say; runs until the win screen (or the prompt) is up. The records are
    // put back before it returns.
    static bool GalleryWin(int starsBefore, bool prompt, std::string& error);

private:
    void Display(int value);

    std::function<void()> m_OnUnlocked;
    int m_Current = 0;
    int m_Finish = 0;
    float m_Step = 0.f;
    float m_Clock = 0.f;
    bool m_Filling = false;
};
