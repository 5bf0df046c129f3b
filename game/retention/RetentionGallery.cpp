// The gallery states of the retention screens: the main menu's daily
// rewards button, the overview two days into a streak, the card screen with
// a card turned, and the free gift.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GalleryRegistry.h"
#include "engine/ui/UIDriver.h"
#include "game/retention/ChooseRewardScreen.h"
#include "game/retention/DailyRewardsController.h"
#include "game/retention/DailyRewardsMainMenuScreen.h"
#include "game/retention/DailyRewardsOverviewScreen.h"
#include "game/retention/FreeGiftManager.h"
#include "game/retention/FreeGiftScreen.h"

namespace {
// Two days claimed, the third one today.
DailyRewardsController* TwoDaysIn(std::string& error) {
    DailyRewardsController* daily = DailyRewardsController::Instance();
    // A failure leaves its reason in error and returns null; the two callers add their own text
    // only when error is still empty.
    if (!daily || !daily->Settings()) {
        error = "no daily rewards in the scene (or no schedule loaded)";
        return nullptr;
    }
    // Both lengths are 2 to agree with currentDay below, and they are written before a caller asks
    // for GetCardData, so the schedule is read with this streak in place.
    daily->persistenceController.SetInt("claimLength", 2);
    daily->persistenceController.SetInt("streakLength", 2);
    daily->persistenceController.SetInt("card_0_0_0", 1);
    daily->persistenceController.SetInt("card_0_1_0", 1);
    // Days count from zero: 2 is the third day, the same one the card screen state takes as
    // Days[2].
    daily->currentDay = 2;
    return daily;
}
}  // namespace

void DailyRewardsMainMenuScreen::RegisterGallery() {
    // Registering only stores the function. The menu button is looked up when the function runs,
    // since RetentionSetup::Register calls this before the scene is loaded.
    GalleryRegistry::Register("DailyRewardsMainMenuScreen", {{"", [](std::string& error) {
                                                                  DailyRewardsMainMenuScreen* button = Instance();
                                                                  if (!button) {
                                                                      error = "no daily rewards button in the menu";
                                                                      return false;
                                                                  }
                                                                  button->SetShown(true);
                                                                  // The engine runs on after the change so that the
                                                                  // shown button has time to settle before success is
                                                                  // reported.
                                                                  Engine::RunHeadless(10);
                                                                  return true;
                                                              }}});
}

void DailyRewardsOverviewScreen::RegisterGallery() {
    GalleryRegistry::Register("DailyRewardsOverviewScreen", {{"", [](std::string& error) {
                                                                  DailyRewardsController* daily = TwoDaysIn(error);
                                                                  DailyRewardsOverviewScreen* overview = Instance();
                                                                  // Either lookup can have failed by now; a text
                                                                  // already set by TwoDaysIn is the more exact one and
                                                                  // is kept.
                                                                  if (!daily || !overview) {
                                                                      if (error.empty()) error = "no overview in the scene";
                                                                      return false;
                                                                  }
                                                                  ScheduleModel schedule = daily->GetCardData();
                                                                  // The three 2s repeat the values TwoDaysIn has just
                                                                  // set. The progress is filled in before Show, so the
                                                                  // overview opens with it.
                                                                  overview->SetDayProgress(2, 2, 2, schedule.Days);
                                                                  overview->Show(true);
                                                                  Engine::RunHeadless(40);
                                                                  return true;
                                                              }}});
}

void ChooseRewardScreen::RegisterGallery() {
    GalleryRegistry::Register("ChooseRewardScreen", {{"", [](std::string& error) {
                                                          DailyRewardsController* daily = TwoDaysIn(error);
                                                          ChooseRewardScreen* screen = World::FindObjectOfType<ChooseRewardScreen>(true);
                                                          if (!daily || !screen || !screen->chooseRewardView) {
                                                              if (error.empty()) error = "no card screen in the scene";
                                                              return false;
                                                          }
                                                          ScheduleModel schedule = daily->GetCardData();
                                                          // Index 2 is today's entry, so the loaded schedule
                                                          // must have at least three days. The cards are set
                                                          // before the screen is shown.
                                                          screen->chooseRewardView->SetCards(schedule.Days[2].cards, 1);
                                                          screen->Show(true);
                                                          // The path must match the object names under the
                                                          // screen's canvas; after a rename the wait below
                                                          // fails, not the build.
                                                          const std::string cards = std::string(kCanvasName) + "/Area/ChooseRewardView/" +
                                                                                    ChooseRewardView::kCardsPath;
                                                          // Card0 and Card1 are turned one after the other, so
                                                          // the third day needs at least two cards for this
                                                          // state to succeed.
                                                          for (const char* card : {"/Card0", "/Card1"}) {
                                                              const std::string back = cards + card + "/Rotation/Shake/Back";
                                                              // The tap is tried only once the card's back is
                                                              // ready, within a limit of 3; if either call fails,
                                                              // the whole state fails.
                                                              if (!UIDriver::WaitUntilReady(back, 3.f, &error) || !UIDriver::Tap(back, &error))
                                                                  return false;
                                                              // Time for the turn to play before the next card is
                                                              // tapped or success is reported.
                                                              Engine::RunHeadless(40);
                                                          }
                                                          return true;
                                                      }}});
}

void FreeGiftManager::RegisterGallery() {
    GalleryRegistry::Register("FreeGiftScreen", {{"", [](std::string& error) {
                                                      FreeGiftManager* gift = Instance();
                                                      // An empty list is refused here, since the state
                                                      // needs a card to draw.
                                                      if (!gift || !gift->freeGiftScreen || gift->cards.empty()) {
                                                          error = "no free gift in the scene (or no gift data loaded)";
                                                          return false;
                                                      }
                                                      // Setup comes before Show so that the screen opens
                                                      // with the drawn card in it.
                                                      gift->freeGiftScreen->Setup(gift->DrawCard());
                                                      gift->freeGiftScreen->Show(true);
                                                      const std::string noThanks =
                                                          std::string(FreeGiftScreen::kViewPath) + "/" + ChooseRewardView::kNoThanksPath;
                                                      // The state counts as reached only when the no
                                                      // thanks button is ready, so this wait takes the
                                                      // place of a fixed RunHeadless; running out of time
                                                      // becomes the state's failure.
                                                      return UIDriver::WaitUntilReady(noThanks, 10.f, &error);
                                                  }}});
}
