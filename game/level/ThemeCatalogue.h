// The themes of assets/themes.json: every theme by name, the themes played
// level after level, the bonus-level theme, the zoning cohort's themes, and
// the colours the decoration materials start with.
//
// The file is checked as a whole when loaded: a missing file, bad JSON, a
// missing, unknown or mistyped field, a colour that is not "#RRGGBB", a
// name used twice, an empty list, or a list entry that names no theme is
// refused with one error naming file, record and field, and no theme is
// taken from it.
//
//   {
//     "DecorMaterials": {"m_MatDecor1": "#2A3350", "m_MatDecor2": "#151A28"},
//     "Themes": [
//       {"name": "Night",
//        "m_ColorIndestructible": "#8D99AE", "m_ColorBackground": "#141826",
//        "m_ColorDecorLevel": "#262D45",
//        "m_ColorBumper": ["#FF8C1A", "#FFB347"],          evenly spread keys
//        "WallMaterial": "#5C6B8A", "DecorFondMaterial": "#1E2335",
//        "PinMaterial": "#E9ECEF", "SpinningBladeMaterial": "#C9D1DB",
//        "BackgroundMaterial": {"Top": "#2B3A67", "Bottom": "#0F1222"}},
//       ...
//     ],
//     "m_ThemeList": ["Night", ...],         by level: level L plays entry L mod count
//     "m_ThemeBonusLevel": "CoinRush",
//     "m_zoningThemeList": ["Dusk", ...]     the zoning cohort: one entry per 10 levels
//   }
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/level/ThemeData.h"

class ThemeCatalogue {
public:
    // Every theme, in file order.
    std::vector<ThemeData> m_Themes;
    // Indices into m_Themes.
    std::vector<size_t> m_ThemeList;
    size_t m_ThemeBonusLevel = 0;
    std::vector<size_t> m_zoningThemeList;
    // The decoration materials' colours before a theme paints them.
    Color m_MatDecor1 = Color::Hex(0x2A3350);
    Color m_MatDecor2 = Color::Hex(0x151A28);

    // The theme of that name; null when there is none.
    const ThemeData* Find(const std::string& name) const;

    // Throws std::runtime_error with the one message that names what is wrong.
    static std::unique_ptr<ThemeCatalogue> Load(const std::string& path);
    static std::unique_ptr<ThemeCatalogue> Parse(const std::string& text, const std::string& fileLabel);

    // The process-wide catalogue, loaded from Path() on first use; null when
    // the file is broken (the error is logged once and kept in LastError()).
    static const ThemeCatalogue* Shared();
    static const std::string& LastError();
    // assets/themes.json unless SetPath chose another file.
    static std::string Path();
    static void SetPath(const std::string& path);
    static void ResetShared();

    // A material showing a vertical gradient from `top` to `bottom`: its
    // texture holds the gradient, its colour the brightest of each channel,
    // so that texture times colour gives the gradient back and a flat shape
    // given the material shows a colour of the gradient's family.
    static MaterialPtr GradientMaterial(const std::string& name, const Color& top, const Color& bottom);
};
