/*
 * Puts up one test banner strip and keeps a single handle to it, shared by Open, Current and
 * OnDestroy. Open returns the strip that is up, or builds one that outlives scene loads. Sorting
 * order and label are read while building, so a look set later does not change a strip already up.
 */
#include "game/publishing/TestBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/UIBuilder.h"
#include "game/publishing/TestAdvertView.h"

namespace {
Ref<TestBannerView>& Held() {
    static Ref<TestBannerView> held;
    return held;
}
}  // namespace

TestBannerView* TestBannerView::Current() { return Held().get(); }

TestBannerView* TestBannerView::Open(bool* made) {
    if (made) *made = false;
    if (TestBannerView* up = Current()) return up;
    const TestAdvertView::Look& look = TestAdvertView::GetLook();
    ::Canvas* canvas = UIBuilder::Canvas("TestBanner", look.bannerSortingOrder);
    DontDestroyOnLoad(canvas->gameObject());
    SafeAreaPanel* area = UIBuilder::SafeArea(canvas->transform(), {.name = "SafeArea", .margins = {}});
    area->clearsBanner = false;  // the room the screens keep is its own
    BoxContainer* column = UIBuilder::VBox(area->transform(), {.name = "Column"});
    UIBuilder::Spacer(column->transform(), 1.f);
    Image* strip = UIBuilder::Image(column, {.name = "Strip", .color = Color(0.07f, 0.08f, 0.12f, 1.f),
                                             .borderColor = Color(1.f, 0.85f, 0.3f, 1.f), .borderWidth = 4.f});
    UIBuilder::SetLayout(strip->rectTransform(), {.horizontal = SizeFlags::Fill, .minimumSize = {0.f, kHeight}});
    UIBuilder::Text(strip, {.name = "Label", .text = look.banner(), .fontSize = 54, .color = Color(1.f, 0.85f, 0.3f, 1.f),
                            .bold = true, .autoSize = true, .stretch = true});
    auto* view = canvas->gameObject()->AddComponent<TestBannerView>();
    Held() = view;
    if (made) *made = true;
    return view;
}

// An empty handle counts as this strip, since it may already read empty during destruction; if it
// holds another strip, that one's height is left alone.
void TestBannerView::OnDestroy() {
    // The banner gone, the screens take the room back.
    if (Held().get() == this || !Held()) SafeAreaPanel::SetBannerHeight(0.f);
}

// At a canvas scale factor of 0.5 the strip is 150 * 0.5 = 75 pixels high; without a canvas the
// factor counts as 1.
float TestBannerView::heightPixels() const {
    const ::Canvas* canvas = GetComponent<::Canvas>();
    return kHeight * (canvas ? canvas->scaleFactor() : 1.f);
}
