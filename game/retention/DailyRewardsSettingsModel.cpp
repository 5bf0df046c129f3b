/*
 * Turns the daily rewards JSON into one checked model and publishes it through a file-wide shared
 * pointer. Load reads the text and hands it to LoadFromText, which fills a model of its own in the
 * order settings, categories, days, because a day's cards are resolved against the categories read
 * before them. The shared pointer takes the model only after the last check; both loaders clear it
 * first, so a failed load leaves it null. Current hands out shared ownership, so a holder keeps
 * its model alive through a later load or Clear.
 */
#include "game/retention/DailyRewardsSettingsModel.h"

#include <nlohmann/json.hpp>

#include "game/config/JsonText.h"
#include "game/retention/RewardDataReader.h"
#include "game/shop/SkinLookReader.h"

using json = nlohmann::json;

namespace {
std::shared_ptr<const DailyRewardsSettingsModel> g_Current;
// The fewest days a schedule may have, not a fixed length: LoadFromText accepts from 5 to 100.
constexpr int kTotalDays = 5;
}  // namespace

// The range of every number of daily_rewards.json.
const std::vector<ValueRange>& DailyRewardsSettingsModel::Ranges() {
    // LoadFromText looks a row up by "settings." plus the JSON key and uses what Find returns
    // without a null test, so each numeric setting it accepts needs a row here under exactly that
    // path.
    static const std::vector<ValueRange> table = {
        {"settings.dayFillSpeed", 0, 100, false, "share of a row's line filled a second (0: at once)"},
        {"settings.cardRotation", -45, 45, false, "degrees a card of a several-card day leans in the overview"},
        {"settings.cardOverviewScale", 0.1, 2, false, "the cards' size in the overview"},
        {"settings.notificationOffsetHours", 0, 24 * 30, false, "hours until the reminder"},
        {"settings.sequenceDelayBeforeFill", 0, 10, false, "seconds before the overview fills to today"},
        {"settings.sequenceDelayBeforeChooseReward", 0, 10, false, "seconds before the card screen opens"},
        {"settings.tryShowClaimableDayAfterMainMenuOpenCount", 0, 1000, true, "menu entries before the overview opens by itself"},
    };
    return table;
}

bool DailyRewardsSettingsModel::Load(const std::string& path, std::string& error) {
    // Cleared here as well as in LoadFromText, which is not reached when the file can't be read.
    g_Current.reset();
    std::string text;
    if (!JsonText::ReadFile(path, "Daily rewards", text, error)) return false;
    return LoadFromText(text, path, error);
}

bool DailyRewardsSettingsModel::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    g_Current.reset();
    // Sets the error and yields false in one step, so a check can end in a single return. An empty
    // `where` drops the place from the message; "days" gives: Daily rewards "<path>": days must
    // list at least 5 days.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "Daily rewards \"" + path + "\": " + (where.empty() ? "" : where + " ") + what;
        return false;
    };
    json root;
    std::string at, why;
    if (!JsonText::ParseObject(text, {"settings", "categories", "days"}, "the daily rewards", root, at, why)) return fail(at, why);

    auto model = std::make_shared<DailyRewardsSettingsModel>();
    const json& s = root["settings"];
    if (!s.is_object()) return fail("settings", "must be an object");
    struct Number {
        const char* key;
        float* field;
    };
    // Ties a JSON key to the float it fills. A new float setting needs an entry here and a row in
    // Ranges.
    const Number numbers[] = {{"dayFillSpeed", &model->dayFillSpeed},
                              {"cardRotation", &model->cardRotation},
                              {"cardOverviewScale", &model->cardOverviewScale},
                              {"notificationOffsetHours", &model->notificationOffsetHours},
                              {"sequenceDelayBeforeFill", &model->sequenceDelayBeforeFill},
                              {"sequenceDelayBeforeChooseReward", &model->sequenceDelayBeforeChooseReward}};
    // Goes through the keys the file has, not the ones it could have: a setting left out keeps the
    // default from the class, while an unknown key is an error.
    for (const auto& [key, value] : s.items()) {
        const std::string at = "settings." + key;
        bool known = false;
        for (const Number& n : numbers)
            if (key == n.key) {
                known = true;
                // The check has to come before get<float>, which throws on a value such as a
                // string.
                if (std::string p = ValueRange::Find(Ranges(), at)->Problem(value); !p.empty()) return fail(at, p);
                *n.field = value.get<float>();
            }
        if (known) continue;
        if (key == "tryShowClaimableDayAfterMainMenuOpenCount") {
            if (std::string p = ValueRange::Find(Ranges(), at)->Problem(value); !p.empty()) return fail(at, p);
            model->tryShowClaimableDayAfterMainMenuOpenCount = value.get<int>();
        } else if (key == "dayBackgroundColor" || key == "dayFillColor") {
            Color& c = key == "dayFillColor" ? model->dayFillColor : model->dayBackgroundColor;
            if (!SkinLookReader::ReadColour(value, c)) return fail(at, "must be a colour \"#RRGGBB\"");
        } else if (key == "notificationTitle" || key == "notificationBody") {
            if (!value.is_string()) return fail(at, "must be a text");
            (key == "notificationTitle" ? model->notificationTitle : model->notificationBody) = value.get<std::string>();
        } else {
            return fail(at, "is not a setting of the daily rewards");
        }
    }

    std::string where, problem;
    // Must stay ahead of the days: ReadCard below matches each card against this list.
    if (!RewardDataReader::ReadCategories(root["categories"], model->categories, where, problem)) return fail(where, problem);
    // A plain pointer into the model's own categories, valid only as long as the model lives.
    model->coinsCategory = RewardDataReader::FirstCoins(model->categories);
    if (!model->coinsCategory)
        return fail("categories", "must hold a \"Coins\" category (a card whose rewards are all owned offers its first reward)");

    const json& days = root["days"];
    // The array test comes first because size() of a JSON object counts its members, which would
    // pass for a number of days.
    if (!days.is_array() || days.size() < static_cast<size_t>(kTotalDays))
        return fail("days", "must list at least " + std::to_string(kTotalDays) + " days");
    if (days.size() > 100) return fail("days", "must list at most 100 days");
    for (size_t d = 0; d < days.size(); ++d) {
        const std::string at = "days[" + std::to_string(d) + "]";
        const json& day = days[d];
        // Holding "cards" and having exactly one member together rule out any other key, so
        // {"cards": [...], "note": 1} is refused.
        if (!day.is_object() || !day.contains("cards") || day.size() != 1) return fail(at, "must be {\"cards\": [...]}");
        const json& cards = day["cards"];
        if (!cards.is_array() || cards.empty()) return fail(at + ".cards", "must hold at least one card");
        if (cards.size() > 4) return fail(at + ".cards", "must hold at most 4 cards (the card screen's row)");
        DayModel authoredDay;
        for (size_t c = 0; c < cards.size(); ++c) {
            CardModel card;
            std::string cardAt = at + ".cards[" + std::to_string(c) + "]";
            if (!RewardDataReader::ReadCard(cards[c], model->categories, card, cardAt, problem)) return fail(cardAt, problem);
            authoredDay.cards.push_back(card);
        }
        model->days.push_back(std::move(authoredDay));
    }
    // The model turns const on being published, so those who share it can't change it under each
    // other.
    g_Current = std::move(model);
    return true;
}

std::shared_ptr<const DailyRewardsSettingsModel> DailyRewardsSettingsModel::Current() { return g_Current; }
// Takes the model as it is, with none of the loader's checks, so the caller answers for its
// ranges, days and coinsCategory. Null has the same effect as Clear.
void DailyRewardsSettingsModel::SetCurrent(std::shared_ptr<const DailyRewardsSettingsModel> settings) {
    g_Current = std::move(settings);
}
void DailyRewardsSettingsModel::Clear() { g_Current.reset(); }
