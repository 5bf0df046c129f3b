/*
 * Shows a sample popup by handing PopupService a builder that fills the window with a card holding
 * a title, a body and an Ok button. Ok closes the popup through the service, and the caller gets
 * the promise that Show returns. The gallery entry opens the same popup and waits for its button.
 */
#include "game/ui/SamplePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/PopupService.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIDriver.h"
#include "game/config/Localization.h"
#include "game/ui/ThemeMetrics.h"

// Window [Card [Column [Title, Body, Spacer, Ok]]].
Promise<> SamplePopup::Show() {
    PopupService* popups = PopupService::Instance();
    // Without a service nothing is shown and the caller gets a default-made promise.
    if (!popups) return Promise<>();
    return popups->Show(kName, [](RectTransform* window) {
        const float pad = ThemeMetrics::Padding("PopupPanel");
        MarginContainer* card = UIBuilder::Margin(window->transform(), {.name = "Card", .margins = Margins::All(pad)});
        card->gameObject()->AddComponent<Image>();
        UIBuilder::SetStyle(card, "PopupPanel");
        BoxContainer* column = UIBuilder::VBox(card->transform(), {.name = "Column", .separation = ThemeMetrics::Separation("PopupPanel")});
        Text* title = UIBuilder::Text(column, {.name = "Title", .text = Localization::GetTranslation("Popup.SampleTitle"),
                                               .style = "Title", .autoSize = true});
        // Reserves one line for the title, as the body below reserves two, so short texts do not
        // shrink the layout.
        UIBuilder::SetLayout(title->rectTransform(), {.minimumSize = {0.f, ThemeMetrics::LineHeight("Title")}});
        Text* body = UIBuilder::Text(column, {.name = "Body", .text = Localization::GetTranslation("Popup.SampleBody"),
                                              .style = "Body", .autoSize = true});
        UIBuilder::SetLayout(body->rectTransform(), {.minimumSize = {0.f, 2.f * ThemeMetrics::LineHeight("Body")}});
        UIBuilder::Spacer(column->transform());
        Button* ok = UIBuilder::Button(column, {.name = "Ok", .label = Localization::GetTranslation("Generic.Ok"), .style = "ButtonPrimary", .size = {460, 160}});
        UIBuilder::SetLayout(ok->rectTransform(), {.horizontal = SizeFlags::ShrinkCenter, .minimumSize = {460, 160}});
        // The service is looked up at the press, so the handler holds no pointer to it.
        ok->onClick.Add(ok, [] {
            if (PopupService* p = PopupService::Instance()) p->Close();
        });
    });
}

void SamplePopup::RegisterGallery() {
    GalleryRegistry::Register("Popup", {{"", [](std::string& error) {
                                             PopupService* popups = PopupService::Instance();
                                             if (!popups) {
                                                 error = "the game scene has no popup service";
                                                 return false;
                                             }
                                             Show();
                                             // The path is put together from object names, so
                                             // renaming Card, Column or Ok in the builder above
                                             // breaks this wait.
                                             return UIDriver::WaitUntilReady(
                                                 popups->gameObject()->name() + "/" + kName + "/Window/Card/Column/Ok", 2.f, &error);
                                         }}});
}
