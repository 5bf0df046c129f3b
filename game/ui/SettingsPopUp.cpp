/*
 * Builds the settings kit's pop-up in code and shows it on request. Create lays out the panel, the
 * header, two switch rows and the privacy row, stores the controls it will need later in the
 * pop-up's fields, and ends with Init. Open reuses the scene's instance or calls Create, then goes
 * through Show, which refreshes those stored controls before the fade. The debug option calls
 * Open, and the gallery states run that same option, so the gallery needs the option registered
 * first.
 */
#include "game/ui/SettingsPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/debug/DebugOptions.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/config/SortingOrders.h"
#include "game/ui/CloseSettingsButton.h"
#include "game/ui/HapticToggle.h"
#include "game/ui/ListSubElement.h"
#include "game/ui/MainSettingsColor.h"
#include "game/ui/SecondarySettingsColor.h"
#include "game/ui/SoundToggle.h"
#include "game/ui/WithdrawConsentButton.h"
#include "game/ui/ThemeMetrics.h"

namespace {
// The kit's own colours, kept when no settings theme is found.
constexpr uint32_t kOnColor = 0x06D6A0;
// Also the colour a switch track is built with; SecondarySettingsColor replaces it when a theme
// record exists.
constexpr uint32_t kOffColor = 0x5A6180;
const Vector2 kSwitchSize{230.f, 120.f};
constexpr float kKnob = 96.f;
constexpr float kRowHeight = 130.f;

// A row: the icon, the label and the switch; `T` binds the switch to its stored key.
template <class T>
T* Row(Transform* column, const std::string& name, const std::string& label, const std::string& onSprite,
       const std::string& offSprite) {
    BoxContainer* row = UIBuilder::HBox(column, {.name = name, .separation = 30.f, .minimumSize = {0.f, kRowHeight}});
    // Marks the row for SettingsHandler::SetIsActive, which searches the control's parents for
    // this component and switches the whole row, icon and label included. Without it the call only
    // logs kNoRowError.
    row->gameObject()->AddComponent<ListSubElement>();

    Image* icon = UIBuilder::Image(row, {.name = "Icon", .sprite = onSprite, .size = {110.f, 110.f}, .color = Color::Hex(kOnColor),
                                         .raycastTarget = false});
    UIBuilder::SetLayout(icon->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                 .minimumSize = {110.f, 110.f}});
    // Added after the Image because SettingsColor::Awake looks for a Graphic on the same object.
    // With no theme record the icon keeps kOnColor.
    icon->gameObject()->AddComponent<MainSettingsColor>();

    Text* text = UIBuilder::Text(row, {.name = "Label", .text = label, .style = "Body", .alignment = TextAlign::MiddleLeft,
                                       .autoSize = true});
    // Only the label expands, so it takes the width left between the icon and the switch and
    // pushes the switch to the row's far end.
    UIBuilder::SetLayout(text->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand, .minimumSize = {0.f, kRowHeight}});

    // The switch: the off track, the on fill (the toggle's graphic) and the knob on top.
    Image* track = UIBuilder::Image(row, {.name = "Switch", .size = kSwitchSize, .color = Color::Hex(kOffColor),
                                          .cornerRadius = kSwitchSize.y / 2.f});
    UIBuilder::SetLayout(track->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = kSwitchSize});
    track->gameObject()->AddComponent<SecondarySettingsColor>();
    // The Toggle sits on the track's own object, so the path to "Switch" is also the path to the
    // control that is tapped. kSoundPath and kVibrationPath rely on this.
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = track;
    // The fill has the track's exact size and a radius of 120 / 2 = 60, so both are pills and the
    // fill covers the track when on. It and the knob are not raycast targets, which leaves taps to
    // the track.
    Image* on = UIBuilder::Image(track, {.name = "Checkmark", .size = kSwitchSize, .color = Color::Hex(kOnColor),
                                         .cornerRadius = kSwitchSize.y / 2.f, .raycastTarget = false});
    on->gameObject()->AddComponent<MainSettingsColor>();
    toggle->graphic = on;
    Image* knob = UIBuilder::Image(track, {.name = "Knob", .size = {kKnob, kKnob}, .color = Color::white(),
                                           .cornerRadius = kKnob / 2.f, .raycastTarget = false});

    // Shares the object with the Toggle, which is already there by now. The fields below are
    // filled in after the component is added, so code that runs during AddComponent cannot count
    // on them.
    T* handler = track->gameObject()->AddComponent<T>();
    handler->m_Knob = knob->rectTransform();
    // (230 - 120) / 2 = 55. A knob 55 from the track's centre has its edge at 55 + 48 = 103 of
    // 115, leaving 12 at the end, the same as the (120 - 96) / 2 = 12 above and below it.
    handler->m_KnobTravel = (kSwitchSize.x - kSwitchSize.y) / 2.f;
    handler->m_Icon = icon;
    handler->m_OnSprite = onSprite;
    handler->m_OffSprite = offSprite;
    return handler;
}
}  // namespace

SettingsPopUp* SettingsPopUp::Create() {
    ::Canvas* canvas = UIBuilder::Canvas(kCanvasName, SortingOrders::Popup);
    // The component comes before the panel so that the panel's CanvasGroup can be handed to it on
    // creation; Init below needs m_Group set.
    auto* popup = canvas->gameObject()->AddComponent<SettingsPopUp>();

    CanvasGroup* panel = UIBuilder::Panel(canvas->transform(), "Panel");
    popup->m_Group = panel;
    // The dim takes every touch meant for the level below.
    UIBuilder::Image(panel, {.name = "Backdrop", .style = "Backdrop", .stretch = true});

    // The frame keeps this margin around the card on all sides, even where the centred card would
    // otherwise reach the screen's edge.
    const float gap = ThemeMetrics::Padding("Panel");
    MarginContainer* frame = UIBuilder::Margin(panel->transform(), {.name = "Frame", .margins = Margins::All(gap)});
    CenterContainer* center = UIBuilder::Center(frame->transform(), {.name = "Center"});
    // Only the width has a minimum, 860; the height is left at 0 so that it follows the rows in
    // the column.
    MarginContainer* card = UIBuilder::Margin(center->transform(), {.name = "Card", .margins = Margins::All(ThemeMetrics::Padding("PopupPanel")),
                                                                     .minimumSize = {860.f, 0.f}});
    card->gameObject()->AddComponent<Image>();
    UIBuilder::SetStyle(card, "PopupPanel");
    BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("PopupPanel")});

    BoxContainer* header = UIBuilder::HBox(column->transform(), {.name = "Header", .separation = 30.f});
    // The header counts as a row too, so a control inside it can be found and hidden with it in
    // the same way as the switches.
    header->gameObject()->AddComponent<ListSubElement>();
    Text* title = UIBuilder::Text(header, {.name = "Title", .text = Localization::GetTranslation("SettingsKit.Title"), .style = "Title",
                                           .alignment = TextAlign::MiddleLeft, .autoSize = true});
    UIBuilder::SetLayout(title->rectTransform(), {.horizontal = SizeFlags::Fill | SizeFlags::Expand,
                                                  .minimumSize = {0.f, ThemeMetrics::LineHeight("Title")}});
    Button* close = UIBuilder::Button(header, {.name = "Close", .style = "ButtonIcon", .size = {140.f, 140.f}, .icon = "icon_close"});
    UIBuilder::SetLayout(close->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                  .minimumSize = {140.f, 140.f}});
    close->gameObject()->AddComponent<CloseSettingsButton>();

    // The row names are part of kSoundPath and kVibrationPath, as are the names of the containers
    // above them. Renaming one here means changing the paths in the header as well.
    popup->m_SoundToggle = Row<SoundToggle>(column->transform(), "Sound", Localization::GetTranslation("SettingsKit.Sound"),
                                            "icon_sound_on", "icon_sound_off");
    popup->m_HapticToggle = Row<HapticToggle>(column->transform(), "Vibration", Localization::GetTranslation("SettingsKit.Vibration"),
                                              "icon_vibration_on", "icon_vibration_off");
    // The privacy row: withdraw the consent given to the publisher.
    BoxContainer* privacy = UIBuilder::HBox(column->transform(), {.name = "Privacy", .alignment = BoxAlignment::Center,
                                                                  .minimumSize = {0.f, kRowHeight}});
    privacy->gameObject()->AddComponent<ListSubElement>();
    // This button has its own layout rather than Row's, as it has no switch; its name ends
    // kWithdrawConsentPath.
    Button* withdraw = UIBuilder::Button(privacy, {.name = "WithdrawConsent", .label = Localization::GetTranslation("SettingsKit.WithdrawConsent"),
                                                   .style = "ButtonSecondary", .size = {620.f, 120.f}});
    UIBuilder::SetLayout(withdraw->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .vertical = SizeFlags::ShrinkCenter,
                                                     .minimumSize = {620.f, 120.f}});
    popup->m_WithdrawConsentButton = withdraw->gameObject()->AddComponent<WithdrawConsentButton>();

    popup->Init();  // hidden, whether its Awake ran before its panel existed or runs with the scene
    return popup;
}

// Calls Show in both cases, because Create leaves the pop-up hidden. An existing pop-up gets its
// switches refreshed by the same call.
SettingsPopUp* SettingsPopUp::Open() {
    SettingsPopUp* popup = Instance();
    if (!popup) popup = Create();
    popup->Show();
    return popup;
}

// The controls are refreshed before the base class starts the fade, so no frame of the opening
// shows old switch states. Each pointer is tested because they stay null on a pop-up that was not
// built by Create.
void SettingsPopUp::Show(const std::string& callerFilePath) {
    if (m_SoundToggle) m_SoundToggle->Refresh();
    if (m_HapticToggle) m_HapticToggle->Refresh();
    if (m_WithdrawConsentButton) m_WithdrawConsentButton->Refresh();
    MetaView<SettingsPopUp>::Show(callerFilePath);
}

void SettingsPopUp::RegisterDebugOption() {
    DebugOptions::Register(kDebugOption, [] { Open(); });
}

namespace {
// Opens the pop-up the way the debug panel does, then waits until the sound switch can be used.
// Returns false with a message in error when the option is not registered or the wait runs out.
bool OpenKit(std::string& error) {
    if (!DebugOptions::Run(SettingsPopUp::kDebugOption)) {
        error = "the debug option \"" + std::string(SettingsPopUp::kDebugOption) + "\" is not registered";
        return false;
    }
    return UIDriver::WaitUntilReady(SettingsPopUp::kSoundPath, 2.f, &error);
}
}  // namespace

// Both states start from the stored sound switch: "sound_on" only opens the pop-up and "sound_off"
// taps the switch once. The names therefore match the pictures when sound is stored as on
// beforehand.
void SettingsPopUp::RegisterGallery() {
    GalleryRegistry::Register("SettingsKit", {
                                                 {"sound_on", [](std::string& error) { return OpenKit(error); }},
                                                 {"sound_off", [](std::string& error) {
                                                      if (!OpenKit(error) || !UIDriver::Tap(kSoundPath, &error)) return false;
                                                      // Runs the engine on after the tap, so the state is
                                                      // reported as reached only once the switch has had
                                                      // time to react.
                                                      Engine::RunHeadless(3);
                                                      return true;
                                                  }},
                                             });
}
