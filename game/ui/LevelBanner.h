// A title banner over the play ("BONUS LEVEL"): it grows in when displayed
// and shrinks away when hidden. It never takes a tap.
//
// Its animation tells when a play has finished through the play's promise,
// which resolves once: a listener added for a display runs for that display
// only, so the hide that follows a display does not set off another hide.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/promise/Promise.h"

class CanvasGroup;
class Image;
class Text;
class UiScaleAnimationView;

class LevelBanner : public Component {
public:
    Text* m_Title = nullptr;
    Image* m_Image = nullptr;
    UiScaleAnimationView* m_Animation = nullptr;
    CanvasGroup* m_CanvasGroup = nullptr;

    void Awake() override;
    void Display(const std::string& title, Color color);
    void Display(const std::string& title);
    void Display();
    void Hide();
    // Resolves when the last play (show or hide) has finished.
    Promise<> Played() const { return m_Played; }
    bool IsShown() const;

    // The banner under `parent`, hidden.
    static LevelBanner* Create(Transform* parent);
    static void RegisterGallery();

private:
    Promise<> m_Played;
};
