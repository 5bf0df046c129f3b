// The game's UI theme, assets/ui_theme.json: every theme type the screens
// name, each with the fields it sets and optionally the earlier type it is
// based on.
//
//   {"Types": [
//     {"name": "Title", "textColor": "#FFFFFF", "fontSize": 120, "bold": true,
//      "outlineColor": "#00000099", "outlineWidth": 6},
//     {"name": "TitleWin", "base": "Title", "textColor": "#06D6A0"},
//     {"name": "ButtonPrimary", "gradientTop": "#3BE8B5", "gradientBottom": "#05B386",
//      "textColor": "#05261C", "cornerRadius": 44, "pressedTint": "#C8C8C8"},
//     ...]}
//
// Colours are "#RRGGBB" or "#RRGGBBAA"; lengths are canvas units; the fields
// are those of UiStyle (textColor, fillColor, gradientTop, gradientBottom,
// borderColor, outlineColor, pressedTint, disabledTint, fontSize, bold,
// outlineWidth, cornerRadius, borderWidth, separation, padding).
//
// The file is checked whole: bad JSON, a missing or unknown field, a
// mistyped or out-of-range value, a name used twice, a base that is not an
// earlier type, a gradient with one colour only, or a type the screens need
// missing is refused with one error naming file, type and field, and the
// theme in force is left as it was.
#pragma once
#include <string>
#include <vector>

class UiTheme;

class UiThemeFile {
public:
    // Reads `text` (named `label` in errors) into `out`; false with `error`.
    static bool Parse(const std::string& text, const std::string& label, UiTheme& out, std::string& error);
    static bool Load(const std::string& path, UiTheme& out, std::string& error);
    // The file's text for a theme: types in order, fields in UiStyle's order.
    static std::string ToText(const UiTheme& theme);
    // Writes the file through a temporary next to it, so a failed write
    // leaves the old file whole.
    static bool Save(const UiTheme& theme, const std::string& path, std::string& error);

    // Loads Path() into UiTheme::Global() and hands the debug panel's theme
    // editor a store that saves back to it.
    static bool LoadShipped(std::string& error);
    // assets/ui_theme.json of the assets folder in use.
    static std::string Path();

    // The types the game's screens name; a theme file must have them all.
    static const std::vector<std::string>& RequiredTypes();
};
