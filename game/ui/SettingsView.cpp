/*
 * Builds the game's settings panel and connects its buttons to the sound and haptic switches, the
 * privacy notice and closing. Each opening reads the stored switches into SoundManager::isOn and
 * HapticManager::canVibrate, and UpdateButtons turns those two flags into icons. A click changes
 * the flag through its manager and calls UpdateButtons again, so the icons follow the flags and
 * the view keeps no copy of its own. The privacy row's visibility is decided separately, by a
 * callback from the publisher's services.
 */
#include "game/ui/SettingsView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/publishing/Tavlor.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/SettingsButtonView.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// One size for all four buttons. It fits the panel's 860 width with 80 to spare on each side.
constexpr Vector2 kRow{700.f, 150.f};

::Button* Row(Transform* panel, const char* name, const std::string& label, const std::string& icon, const char* style) {
    ::Button* b = UIBuilder::Button(panel, {.name = name, .label = label, .style = style, .size = kRow, .icon = icon});
    UIBuilder::SetLayout(b->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = kRow});
    return b;
}
}  // namespace

// The managers' switches as stored (a scene without a sound manager reads the store itself).
void SettingsView::RefreshSwitches() {
    // The fallback reads the same key with a default of 1, so a player who has never touched the
    // switch starts with sound on. Any stored value other than 1 counts as off.
    if (SoundManager* sound = SoundManager::Instance()) sound->refreshIsMute();
    else SoundManager::isOn = PlayerPrefs::GetInt(SoundManager::kSwitchKey, 1) == 1;
    HapticManager::refreshIsMute();
}

// Backdrop, Center [Panel [Column [Title, Sound, Vibrate, Privacy, Close]]]
SettingsView* SettingsView::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    canvas->gameObject()->AddComponent<CanvasGroup>();
    // Created before the centred panel, so it comes first among the canvas's children and lies
    // behind the panel.
    UIBuilder::Image(canvas, {.name = "Backdrop", .style = "Backdrop", .stretch = true});
    CenterContainer* center = UIBuilder::Center(canvas->transform(), {.name = "Center"});
    Image* panel = UIBuilder::Image(center, {.name = "Panel", .style = "PopupPanel", .size = {860.f, 1040.f}});
    UIBuilder::SetLayout(panel->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = {860.f, 1040.f}});
    BoxContainer* column = UIBuilder::VBox(panel->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("PopupPanel"),
                                                                 .alignment = BoxAlignment::Center});
    // Added before the rows, because each click handler below is registered with this view and
    // captures its pointer.
    auto* view = canvas->gameObject()->AddComponent<SettingsView>();

    Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("Settings.Title"), .style = "Title",
                                           .size = {760.f, 160.f}, .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {760.f, 160.f}});
    ::Button* sound = Row(column->transform(), "Sound", Localization::GetTranslation("Settings.Sound"), "icon_sound_on", "ButtonSecondary");
    sound->onClick.Add(view, [view] { view->SoundClicked(); });
    ::Button* vibrate = Row(column->transform(), "Vibrate", Localization::GetTranslation("Settings.Vibration"), "icon_vibration_on",
                            "ButtonSecondary");
    vibrate->onClick.Add(view, [view] { view->VibrateClicked(); });
    ::Button* privacy = Row(column->transform(), "Privacy", Localization::GetTranslation("Settings.Privacy"), "icon_info", "ButtonSecondary");
    privacy->onClick.Add(view, [view] { view->GDPRClicked(); });
    ::Button* close = Row(column->transform(), "Close", Localization::GetTranslation("Settings.Close"), "", "ButtonPrimary");
    close->onClick.Add(view, [view] { view->CloseClicked(); });

    // Finds the image inside a button that UpdateButtons will swap. It gives null when the button
    // has no child called "Icon", and UpdateButtons then skips that button.
    auto icon = [](::Button* b) {
        Transform* t = b->transform()->Find("Icon");
        return t ? t->gameObject()->GetComponent<Image>() : nullptr;
    };
    view->m_ButtonSound = icon(sound);
    view->m_ButtonVibrate = icon(vibrate);
    // Keeps the whole button object, not its icon, since Show switches the entire row on or off.
    view->m_ButtonGDPR = privacy->gameObject();
    return view;
}

void SettingsView::Show() {
    View<SettingsView>::Show();
    // The switches as stored, from the first opening on.
    RefreshSwitches();
    // Must follow RefreshSwitches: it draws from the managers' flags, which may be out of date
    // until they are read again.
    UpdateButtons();
    // The callback captures a Ref to the button rather than the view. If the answer comes after
    // the button is destroyed, the test inside fails and nothing is touched. Until an answer
    // comes, the row stays as it was.
    Ref<GameObject> privacy = m_ButtonGDPR;
    Tavlor::RequestGdprApplicability([privacy](bool applies) {
        if (privacy) privacy->SetActive(applies);
    });
}

void SettingsView::CloseClicked() { Hide(); }

// Through the managers, so the change is heard and felt at once (the
// ambient loop too), not only from the next level on.
void SettingsView::SoundClicked() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SwitchOnOff();
    } else {
        // Without a manager, the flag is flipped and stored here as 1 or 0, the form
        // RefreshSwitches reads back. For example, on becomes false, 0 is written, and the next
        // opening reads 0 == 1, so sound stays off.
        SoundManager::isOn = !SoundManager::isOn;
        PlayerPrefs::SetInt(SoundManager::kSwitchKey, SoundManager::isOn ? 1 : 0);
    }
    UpdateButtons();
}

// HapticManager's switch is static, so unlike sound this needs no instance and no fallback.
void SettingsView::VibrateClicked() {
    HapticManager::SwitchOnOff();
    UpdateButtons();
}

// Opens the notice through the popup service, which calls the function below with the window to
// fill. Without a service the click does nothing.
void SettingsView::GDPRClicked() {
    PopupService* popups = PopupService::Instance();
    if (!popups) return;
    // The builder captures nothing from the view, so it does not depend on the settings panel
    // still being there when it runs.
    popups->Show("PrivacyNotice", [](RectTransform* window) {
        Image* panel = UIBuilder::Image(window, {.name = "Panel", .style = "PopupPanel", .stretch = true});
        MarginContainer* margin = UIBuilder::Margin(panel->transform(), {.name = "Margin", .margins = Margins::All(ThemeMetrics::Padding("PopupPanel"))});
        BoxContainer* column = UIBuilder::VBox(margin->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("PopupPanel"),
                                                                      .alignment = BoxAlignment::Center});
        Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("Settings.PrivacyTitle"),
                                               .style = "Title", .size = {760.f, 140.f}, .autoSize = true});
        UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {0.f, 140.f}});
        Text* body = UIBuilder::Text(column, {.name = "Body", .text = Localization::GetTranslation("Settings.PrivacyNotice"),
                                              .style = "Body", .size = {760.f, 420.f}, .wordWrap = true});
        // The body alone expands vertically, taking the height left by the title and the OK
        // button, with 300 as its minimum.
        UIBuilder::SetLayout(body->rectTransform(), {.vertical = SizeFlags::Fill | SizeFlags::Expand, .minimumSize = {0.f, 300.f}});
        ::Button* ok = UIBuilder::Button(column, {.name = "Ok", .label = Localization::GetTranslation("Settings.Ok"),
                                                  .style = "ButtonPrimary", .size = {420.f, 150.f}});
        UIBuilder::SetLayout(ok->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {420.f, 150.f}});
        // The service is looked up again at the click instead of being captured, so a service that
        // has gone by then is simply skipped.
        ok->onClick.Add(ok, [] {
            if (PopupService* p = PopupService::Instance()) p->Close();
        });
    });
}

// Chooses each icon's sprite name from the current flag. It only draws; callers change or refresh
// the flags first. Either image may be null, for instance on a view that was not built by Create.
void SettingsView::UpdateButtons() {
    if (m_ButtonVibrate) m_ButtonVibrate->sprite = HapticManager::canVibrate ? m_SpriteVibrateOn : m_SpriteVibrateOff;
    if (m_ButtonSound) m_ButtonSound->sprite = SoundManager::isOn ? m_SpriteSoundOn : m_SpriteSoundOff;
}

namespace {
// Goes the player's way: waits for the gear, taps it, then waits for the Close button, the sign
// that the panel can be used. The first step that fails ends it and leaves its reason in error.
bool OpenSettings(std::string& error) {
    if (!UIDriver::WaitUntilReady(SettingsButtonView::kButtonPath, 2.f, &error)) return false;
    if (!UIDriver::Tap(SettingsButtonView::kButtonPath, &error)) return false;
    return UIDriver::WaitUntilReady(SettingsView::kClosePath, 2.f, &error);
}
}  // namespace

void SettingsView::RegisterGallery() {
    GalleryRegistry::Register("SettingsView", {
                                                  {"sound_on", [](std::string& error) { return OpenSettings(error); }},
                                                  {"sound_off", [](std::string& error) {
                                                       // The tap flips whatever is stored, so this shows
                                                       // sound off when it was on at the start. The second
                                                       // wait lets the button become ready again before the
                                                       // state is reported.
                                                       return OpenSettings(error) && UIDriver::Tap(kSoundPath, &error) &&
                                                              UIDriver::WaitUntilReady(kSoundPath, 1.f, &error);
                                                   }},
                                                  {"privacy", [](std::string& error) {
                                                       // Needs the privacy row to be showing, so it depends
                                                       // on the services having answered that the rules
                                                       // apply. The notice counts as open once its OK
                                                       // button, in the popup service's canvas, is ready.
                                                       return OpenSettings(error) && UIDriver::Tap(kPrivacyPath, &error) &&
                                                              UIDriver::WaitUntilReady(kPrivacyOkPath, 1.f, &error);
                                                   }},
                                              });
}
