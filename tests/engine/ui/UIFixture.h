// A clean engine with a portrait 540x960 window for each UI test.
#pragma once
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/core/EngineFixture.h"

// Gives each UI test a freshly installed UI on a window of known size, plus helpers to step one
// frame and to read where things landed. A test builds its elements, calls Settle, and only then
// asks for rectangles or hits, which come from the last layout.
class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        UI::Install();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // A case may have resized the window, so the size is put back for whatever runs next.
        Screen::SetSize(540, 960);
    }
    // A frame so the layout and the draw list are up to date.
    static void Settle() { Engine::StepHeadless(); }
    static Rect ScreenRect(RectTransform* rt) {
        Rect r;
        // A failed lookup is reported but does not stop the test; the caller then gets `r` as it
        // stood.
        EXPECT_TRUE(rt->GetScreenRect(r));
        return r;
    }
    static std::vector<std::string> HitNames(Vector2 p) {
        std::vector<std::string> names;
        for (auto& h : UI::Raycast(p)) names.push_back(h.gameObject->name());
        return names;
    }
};

// Compares each of the four numbers on its own; a difference of exactly `eps` already counts as
// apart.
inline bool Near(const Rect& a, const Rect& b, float eps = 0.01f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.width - b.width) < eps &&
           std::fabs(a.height - b.height) < eps;
}

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
