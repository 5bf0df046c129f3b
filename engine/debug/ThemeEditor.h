// The UI theme editor of the debug panel: pick a type, switch each field
// between inherited and set, tune colours and sizes, and see every screen
// restyle at once (a change touches the theme, so styled elements re-read
// it). "Save" writes the theme back through the store the game installed
// (its ui_theme.json, in the assets folder in use); "Revert" reloads it.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/UiStyle.h"

class UiTheme;

class ThemeEditor {
public:
    struct Store {
        std::string where;  // shown in the editor: the file saved to
        std::function<bool(const UiTheme& theme, std::string& message)> save;
        std::function<bool(UiTheme& theme, std::string& message)> reload;
    };
    // The store of the theme being edited (UiTheme::Global()).
    static void SetStore(Store store);
    static const Store& store();

    // What the buttons do; `message` says what happened (or why not).
    static bool Save(std::string& message);
    static bool Revert(std::string& message);

    // A field's box: ticked, the type sets the field itself, starting from
    // the value it showed; unticked, it inherits its base's value again.
    // False when the theme has no such type.
    static bool SetOwn(UiTheme& theme, const std::string& type, UiStyleField field, bool own);

    // The editor's window, inside a debug panel frame; `open` is its close box.
    static void Draw(bool* open);
};
