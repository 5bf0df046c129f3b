// Fades the element's image (or, without one, its text) between `from` and
// `to` times its original alpha.
#pragma once
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/AbstractAnimationView.h"

class FadeAnimationView : public AbstractAnimationView {
public:
    float from = 0.f;
    float to = 1.f;
    CachedComponentModel<::Image> Image;
    CachedComponentModel<::Text> Text;
    std::optional<Color> startValue;  // the graphic's colour when first initialised

protected:
    void InitializeInternal() override;
    void RewindInternal() override;
    Tween PlayInternal(bool forward) override;

private:
    Graphic* Target() const;
};
