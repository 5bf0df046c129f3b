// Chooses, once per level, the theme that colours the level (ThemeData) and
// puts it in force: the camera's background colour, the two decoration
// materials, the background plane far behind the level, and the level's
// shared materials (walls, slides and thin walls, the background panel,
// pins, blades, bumpers), which every part of the level draws with.
//
// GameManager calls Init on menu entry, before the level is built, and
// ApplyTheme once the level is built and the camera placed. The theme of a
// level, first rule that applies (L the stored level number):
//   1. a coin bonus level: the bonus configuration's theme, on its backdrop;
//   2. cohort "AB_BonusLevelProgress" on levels 6, 11, 16, ...: the bonus theme;
//   3. any cohort but "AB_ZoningTheme": m_ThemeList[L mod count];
//   4. cohort "AB_ZoningTheme": m_zoningThemeList[(L div 10) mod count], on its backdrop.
//
// Each step is dressed with a few decoration pieces behind its obstacles
// (ThemeDecor); they take the decoration materials.
#pragma once
#include <vector>

#include "engine/render/Material.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/ThemeData.h"

class GameObject;
class Renderer;
struct CurrencyBonusLevelConfig;
struct LevelInfo;

class ThemeManager : public SingletonMB<ThemeManager> {
public:
    // The theme in force (read by the level's parts); null before a theme
    // was chosen or when the theme file did not load.
    static inline const ThemeData* m_CurrentTheme = nullptr;

    std::vector<const ThemeData*> m_ThemeList;
    const ThemeData* m_ThemeBonusLevel = nullptr;
    // Shared by the decoration of the level (this scene's own materials).
    MaterialPtr m_MatDecor1;
    MaterialPtr m_MatDecor2;
    std::vector<const ThemeData*> m_zoningThemeList;
    Renderer* m_backgroundRenderer = nullptr;

    void Init();
    void ApplyTheme();

    // Puts `theme`'s looks on the level's shared materials (every theme path
    // goes through it; tests call it to try a theme).
    static void PaintSharedMaterials(const ThemeData& theme);

    // The scene's theme manager with its background plane behind the camera.
    static GameObject* Create();

    void Awake() override;

private:
    void InitSkin();
    void InitNewSkin();
    void InitSpecificSkin(const ThemeData* themeData);
    void InitCurrencyBonusLevel(const CurrencyBonusLevelConfig& config);

    void SetTheme(const ThemeData* theme);
    // Shows the background plane with `material`; hides it when null.
    void ShowBackground(const MaterialPtr& material);
    void DressLevel(const LevelInfo& info);

    int m_Level = 1;
};
