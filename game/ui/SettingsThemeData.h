// The colours of the settings kit: one record per file in the asset folder
// "ThemeData" ({"m_MainColor": "#06D6A0", "m_SecondaryColor": "#5A6180"}),
// read once per run in file-name order. The kit colours itself from the
// first record. A folder with no record, or a file that cannot be read, is
// one error line naming it; the kit then stays in its built-in colours and
// the game goes on.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SettingsThemeData {
    std::string name;  // the file's name without ".json"
    Color m_MainColor = Color::white();
    Color m_SecondaryColor = Color::white();

    // Every record of the folder (Assets' "ThemeData" unless SetFolder was
    // called), loaded on the first call; the error, if any, is logged then.
    static const std::vector<SettingsThemeData>& All();
    // Reads one folder; false with `why` naming the folder or the file and field.
    static bool LoadFolder(const std::string& folder, std::vector<SettingsThemeData>& out, std::string& why);
    // Another folder (tests); "" goes back to the assets'. Forgets what was loaded.
    static void SetFolder(const std::string& folder);
    static std::string Folder();
};
