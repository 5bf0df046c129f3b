// The lose screen: "Level failed" with how far the final bucket got against
// the first goal, and a button to try again. Its parts pop in one after
// another as it shows. It goes by itself after 3 s (the menu flow reloads
// the scene), or at once on its button.
#pragma once
#include <vector>

#include "game/ui/View.h"

class Image;
class Text;

class LoseView : public View<LoseView> {
public:
    static constexpr const char* kCanvasName = "LoseView";
    static constexpr const char* kOkPath = "LoseView/Center/Card/Column/Ok";
    static constexpr float kPopDuration = 0.25f;

    std::vector<Transform*> m_TransformToScale;
    Image* m_Fond = nullptr;
    Text* m_Title = nullptr;
    Text* m_Progress = nullptr;

    void Show() override;
    void OkClicked();

    static LoseView* Create();
    static void RegisterGallery();
};
