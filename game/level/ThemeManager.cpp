/*
 * Picks a theme from the level number, the cohort and any active bonus level, then copies its
 * looks onto materials the level's parts share. Awake makes the decoration materials and fills the
 * theme lists, so it must run before Init, which hands over to one method per kind of level; when
 * that finds a theme, it ends in SetTheme and ShowBackground. ApplyTheme comes later, as it walks
 * the built level and uses the theme Init put in force. DressLevel runs from the level manager's
 * OnLevelCreated event.
 */
#include "game/level/ThemeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/Cohort.h"
#include "game/core/Progression.h"
#include "game/gameplay/AnimCamera.h"
#include "game/gameplay/obstacles/ObstacleMaterials.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelStep.h"
#include "game/level/LevelTemplates.h"
#include "game/level/SwitchThemeByCohort.h"
#include "game/level/ThemeBackgroundPlane.h"
#include "game/level/ThemeCatalogue.h"
#include "game/level/ThemeDecor.h"
#include "game/retention/CurrencyBonusLevelConfig.h"
#include "game/retention/CurrencyBonusLevelManager.h"
#include "game/run/GameManager.h"

namespace {
// Copies the look into `shared` rather than replacing it, so renderers that already hold the
// material change too. A null on either side leaves things as they are.
void Paint(const MaterialPtr& shared, const MaterialPtr& look) {
    if (!shared || !look) return;
    shared->SetColor(look->color());
    shared->SetTexture(look->texture());
}

// Index `i` of a list of `n`, for any whole number (a damaged store may
// hold a level below 1).
size_t Wrap(int i, size_t n) {
    const int count = static_cast<int>(n);
    // In C++ the remainder takes the sign of the left side: for -1 and 4 it is -1, and adding 4
    // brings it to 3. The second remainder folds 3 + 4 = 7 back to 3. `n` must not be 0, so
    // callers check for an empty list first.
    return static_cast<size_t>(((i % count) + count) % count);
}

::Camera* SceneCamera() {
    if (AnimCamera* rig = AnimCamera::Instance())
        if (rig->Camera) return rig->Camera;
    return Camera::main();
}
}  // namespace

GameObject* ThemeManager::Create() {
    GameObject* go = GameObject::Create("ThemeManager");
    auto* manager = go->AddComponent<ThemeManager>();
    // Without a camera the plane is still made, but has no parent and Fit leaves it alone.
    ThemeBackgroundPlane* plane = ThemeBackgroundPlane::Create(SceneCamera());
    manager->m_backgroundRenderer = plane->m_Renderer;
    return go;
}

void ThemeManager::Awake() {
    const ThemeCatalogue* catalogue = ThemeCatalogue::Shared();
    // The materials are made even without a catalogue, in the same colours as its defaults,
    // because DressLevel hands them to every piece.
    const Color decor1 = catalogue ? catalogue->m_MatDecor1 : Color::Hex(0x2A3350);
    const Color decor2 = catalogue ? catalogue->m_MatDecor2 : Color::Hex(0x151A28);
    m_MatDecor1 = Material::Create("Decor1", decor1);
    m_MatDecor2 = Material::Create("Decor2", decor2);
    if (catalogue) {
        for (size_t i : catalogue->m_ThemeList) m_ThemeList.push_back(&catalogue->m_Themes[i]);
        m_ThemeBonusLevel = &catalogue->m_Themes[catalogue->m_ThemeBonusLevel];
        for (size_t i : catalogue->m_zoningThemeList) m_zoningThemeList.push_back(&catalogue->m_Themes[i]);
    }
    // The level manager must exist by now; otherwise DressLevel is never subscribed and the steps
    // stay bare.
    if (LevelManager* level = LevelManager::Instance())
        level->OnLevelCreated.Add(this, [this](const LevelInfo& info) { DressLevel(info); });
}

void ThemeManager::Init() {
    m_Level = Progression::Level();
    CurrencyBonusLevelManager* bonus = CurrencyBonusLevelManager::Instance();
    // An active bonus level without a configuration falls through to the rules below.
    if (bonus && bonus->IsActive() && bonus->Config()) {
        InitCurrencyBonusLevel(*bonus->Config());
    } else if (SwitchThemeByCohort::IsBonusProgressLevel(m_Level) && Cohort::Is(Cohort::AB_BonusLevelProgress)) {
        InitSpecificSkin(m_ThemeBonusLevel);
    } else if (!Cohort::Is(Cohort::AB_ZoningTheme)) {
        InitSkin();
    } else {
        InitNewSkin();
    }
}

// With 3 themes, level 7 takes entry 1. This is the one path that recolours the camera's
// background and the decoration materials; it hides the plane so that the flat background colour
// shows.
void ThemeManager::InitSkin() {
    if (m_ThemeList.empty()) return;
    const ThemeData* theme = m_ThemeList[Wrap(m_Level, m_ThemeList.size())];
    SetTheme(theme);
    if (::Camera* camera = SceneCamera()) camera->backgroundColor = theme->m_ColorBackground;
    const Color decor = theme->m_ColorDecorLevel;
    m_MatDecor1->SetColor(decor);
    // Halfway to opaque black.
    m_MatDecor2->SetColor(Color(decor.r * 0.5f, decor.g * 0.5f, decor.b * 0.5f, (decor.a + 1.f) * 0.5f));
    ShowBackground(nullptr);
}

// Whole-number division groups the levels: 1 to 9 give 0 and 10 to 19 give 1, so with 3 themes
// level 30 is back at entry 0.
void ThemeManager::InitNewSkin() {
    if (m_zoningThemeList.empty()) return;
    // A new theme every 10 levels.
    const ThemeData* theme = m_zoningThemeList[Wrap(m_Level / 10, m_zoningThemeList.size())];
    SetTheme(theme);
    ShowBackground(theme->BackgroundMaterial);
}

void ThemeManager::InitSpecificSkin(const ThemeData* themeData) {
    if (!themeData) return;
    SetTheme(themeData);
    ShowBackground(themeData->BackgroundMaterial);
}

void ThemeManager::InitCurrencyBonusLevel(const CurrencyBonusLevelConfig& config) {
    const ThemeCatalogue* catalogue = ThemeCatalogue::Shared();
    const ThemeData* theme = catalogue ? catalogue->Find(config.ThemeData) : nullptr;
    if (!theme) {
        // The bonus file names a theme the theme file lacks: the level is
        // played in its usual theme rather than in none.
        Debug::LogError("Coin bonus level: no theme is named \"" + config.ThemeData + "\" in " + ThemeCatalogue::Path() +
                        "; the level keeps its usual theme");
        InitSkin();
        return;
    }
    SetTheme(theme);
    ShowBackground(ThemeCatalogue::GradientMaterial("BonusBackground", config.BackgroundMaterial.Top,
                                                    config.BackgroundMaterial.Bottom));
}

void ThemeManager::SetTheme(const ThemeData* theme) {
    // A null theme clears the one in force but leaves the shared materials as last painted.
    m_CurrentTheme = theme;
    if (theme) PaintSharedMaterials(*theme);
}

void ThemeManager::PaintSharedMaterials(const ThemeData& theme) {
    Paint(LevelTemplates::WallMaterial(), theme.WallMaterial);
    Paint(LevelTemplates::FondMaterial(), theme.DecorFondMaterial);
    Paint(ObstacleMaterials::Pin(), theme.PinMaterial);
    Paint(ObstacleMaterials::SpinningBlade(), theme.SpinningBladeMaterial);
    // The bumper material takes one flat colour, so it gets the middle of the gradient.
    ObstacleMaterials::Bumper()->SetColor(theme.m_ColorBumper.Evaluate(0.5f));
}

void ThemeManager::ShowBackground(const MaterialPtr& material) {
    auto* sprite = dynamic_cast<SpriteRenderer*>(m_backgroundRenderer);
    if (!m_backgroundRenderer) return;
    if (!material) {
        m_backgroundRenderer->SetEnabled(false);
        return;
    }
    m_backgroundRenderer->SetSharedMaterial(material);
    // A material without a texture gets "white", the picture the plane was created with, so that
    // only its colour shows.
    if (sprite) sprite->sprite = material->texture().empty() ? "white" : material->texture();
    m_backgroundRenderer->SetEnabled(true);
    // Fit skips a disabled renderer, so it has to come after SetEnabled. Calling it here sizes the
    // plane at once instead of at the next LateUpdate.
    if (auto* plane = m_backgroundRenderer->GetComponent<ThemeBackgroundPlane>()) plane->Fit();
}

void ThemeManager::ApplyTheme() {
    CurrencyBonusLevelManager* bonus = CurrencyBonusLevelManager::Instance();
    if (!bonus || !bonus->IsActive() || !m_CurrentTheme) return;
    LevelManager* level = LevelManager::Instance();
    GameObject* root = level ? level->CurrentLevelInfo.Level : nullptr;
    if (!root) return;
    // The decoration takes the bonus theme's backdrop and wall looks.
    for (Renderer* r : root->GetComponentsInChildren<Renderer>(true)) {
        if (r->isParticleRenderer()) continue;
        // Parts are recognised by holding this manager's own material. Only the renderer's
        // reference changes, so the two decoration materials keep their colours.
        if (r->sharedMaterial() == m_MatDecor1) r->SetSharedMaterial(m_CurrentTheme->BackgroundMaterial);
        else if (r->sharedMaterial() == m_MatDecor2) r->SetSharedMaterial(m_CurrentTheme->WallMaterial);
    }
}

// The steps come from GameManager's list, which must be filled before the event fires. DressStep
// adds a new layer on every call, so a step should pass through here once.
void ThemeManager::DressLevel(const LevelInfo& /*info*/) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    for (LevelStep* step : game->m_LevelStepList)
        if (step) ThemeDecor::DressStep(*step, m_MatDecor1, m_MatDecor2);
}
