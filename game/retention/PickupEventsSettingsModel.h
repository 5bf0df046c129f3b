// The pickup events' authored settings, in assets/retention/pickup_events.json
// (every key optional; a missing one keeps the default written here):
//
//   {"collectiblesRequired": [10, 15, 20],   collectibles each event needs (by event index, clamped)
//    "eventDurationHours": 24, "eventDelayHours": 23,
//    "showHideDuration": 0.2, "progressDuration": 0.3, "hideDelay": 0.2,
//    "pickupScaleUpDuration": 0.5, "movePickupToBarDuration": 0.2, "pickupScale": 1.6,
//    "notificationTitle": "...",
//    "events": [{"type": "Sun", "eventName": "Summer Sun", "icon": "", "notificationBody": "..."}],
//    "rewardCategories": [{"name": "EventBalls", "rewardType": "Balls", "rewards": [{"stringData": "ball_candy"}],
//                          "useWhenFinished": "EventCoins"},
//                         {"name": "EventCoins", "rewardType": "Coins", "rewards": [{"intData": 250}]}],
//    "cardSchedule": [{"cardType": "Gold", "rewardCategory": "EventBalls"}]}
//
// The event themes (a look of CollectibleTypes each), the reward card of
// each event and the reward categories those cards draw from are checked
// too: a list that is there must not be empty, a card's category and a
// category's useWhenFinished must name a category of the file. The feature
// runs only with events, cardSchedule and collectiblesRequired all given
// (IsComplete).
//
// `hideDelay` is also the pause of the free gift's screen before its card
// shows. Checked at load: unknown keys, types and every number's range
// (Ranges()); a broken file is one error naming the file and the field, and
// the defaults stay.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/ValueRange.h"
#include "game/retention/CardModel.h"
#include "game/retention/EventModel.h"
#include "game/retention/RewardCategoryModel.h"

class PickupEventsSettingsModel {
public:
    std::vector<int> collectiblesRequired;
    float eventDurationHours = 24.f;
    float eventDelayHours = 23.f;
    float showHideDuration = 0.2f;
    float progressDuration = 0.3f;
    float hideDelay = 0.2f;
    float pickupScaleUpDuration = 0.5f;
    float movePickupToBarDuration = 0.2f;
    float pickupScale = 0.f;
    std::string notificationTitle;
    std::vector<EventModel> events;
    std::vector<CardModel> cardSchedule;
    // The categories the cards point at (kept here, so the pointers hold).
    std::vector<std::shared_ptr<RewardCategoryModel>> rewardCategories;

    // Events, cards and required counts are all there: "" or what is missing.
    std::string MissingForEvents() const;

    // Hours x 3600 rounded to the nearest second, ties to even.
    long long EventDurationSeconds() const;

    static const std::vector<ValueRange>& Ranges();
    // Reads and checks the file; on success it becomes Current(). False with
    // `error` set (one line naming the file and the field) otherwise, and
    // Current() is unchanged.
    static bool Load(const std::string& path, std::string& error);
    static bool LoadFromText(const std::string& text, const std::string& path, std::string& error);
    // The loaded settings, or the defaults before a successful load.
    static std::shared_ptr<const PickupEventsSettingsModel> Current();
    static void Clear();
};
