// A theme as data: styles by named type. A type may name a base type and set
// only what differs from it ("TitleWin" is "Title" in green); a type's style
// is its base's style with its own fields on top.
//
// An element names its type (`Graphic::themeType`) and takes its style from
// the nearest theme set on an ancestor (`UiThemeScope`), else from the global
// theme. Every change to a theme bumps its version and the process-wide
// epoch; styled elements re-read their style when the epoch moved (not every
// frame), restyle, and their canvas lays them out again.
//
//   UiTheme::Type win{.name = "TitleWin", .base = "Title"};
//   win.style.textColor = Color::Hex(0x06D6A0);
//   win.style.MarkSet(UiStyleField::TextColor);
//   UiTheme::Global().SetType(win);
//   title->themeType = "TitleWin";
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiStyle.h"

class GameObject;

class UiTheme {
public:
    struct Type {
        std::string name = "";
        std::string base = "";  // "" = none
        UiStyle style = {};     // the fields this type sets itself (style.setFields)
    };

    // Adds a type, or replaces the one of that name in its place.
    void SetType(const Type& type);
    bool RemoveType(const std::string& name);
    const Type* FindType(const std::string& name) const;
    // For editing in place (the theme editor); call Touch() after a change.
    Type* MutableType(const std::string& name);
    const std::vector<Type>& types() const { return m_Types; }
    // Replaces every type at once (loading a file), one version step.
    void Assign(std::vector<Type> types);
    void Clear() { Assign({}); }

    // The style of `type`: defaults, then its bases' fields from the farthest
    // base down, then its own. False (and `out` left alone) when the theme has
    // no such type, a base is missing, or the bases loop.
    bool Resolve(const std::string& type, UiStyle& out) const;
    // Why Resolve fails for `type`; "" when it succeeds.
    std::string Problem(const std::string& type) const;

    // Marks the theme changed: styled elements restyle on the next frame.
    void Touch();
    uint64_t version() const { return m_Version; }

    // The theme of the whole game (loaded from the game's theme file).
    static UiTheme& Global();
    // The theme an element of `go` styles from: the nearest enabled
    // UiThemeScope with a theme at or above it, else Global().
    static const UiTheme& For(const GameObject* go);
    // Bumped by every change to any theme and by theme scopes changing.
    static uint64_t Epoch() { return s_Epoch; }
    static void BumpEpoch() { ++s_Epoch; }

private:
    std::vector<Type> m_Types;
    uint64_t m_Version = 0;
    static inline uint64_t s_Epoch = 1;
};
