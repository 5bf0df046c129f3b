/*
 * Reads the pickup events' settings from JSON into a new model and makes it current only when the
 * whole text has passed. LoadFromText takes the plain numbers and texts key by key, then leaves
 * the three lists to ReadEventsAndCards. The first problem stops the reading and comes back as a
 * message with its place. Cards and categories refer to categories by name in the file and by
 * plain pointer in the model, so the order of reading matters.
 */
#include "game/retention/PickupEventsSettingsModel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/JsonText.h"

using json = nlohmann::json;

namespace {
// Replaced as a whole, not edited. Code that still holds the former model keeps it alive, along
// with the categories its plain pointers lead to, which are owned by its own rewardCategories.
std::shared_ptr<const PickupEventsSettingsModel> g_Current;

// Reads one text field and returns the problem, or an empty string. An absent optional key leaves
// out as it was, so the caller's starting value serves as the default. The presence check comes
// first because operator[] on a const json object is undefined for an absent key.
std::string Text(const json& holder, const char* key, const std::string& where, std::string& out, bool required) {
    if (!holder.contains(key)) return required ? where + "." + key + " is missing" : "";
    if (!holder[key].is_string()) return where + "." + key + " must be a text, not " + JsonText::Shown(holder[key]);
    out = holder[key].get<std::string>();
    return {};
}

// The event themes, reward categories and card schedule; "" or the problem.
std::string ReadEventsAndCards(const json& root, PickupEventsSettingsModel& s) {
    // Null has two meanings: with problem empty the key is absent, which is allowed; otherwise the
    // list was refused. The result relies on problem being empty on entry, so a refused list must
    // end the reading before the next call.
    auto list = [&](const char* key, std::string& problem) -> const json* {
        if (!root.contains(key)) return nullptr;
        const json& v = root[key];
        if (!v.is_array()) problem = std::string(key) + " must be a list, not " + JsonText::Shown(v);
        else if (v.empty()) problem = std::string(key) + " must list at least one entry";
        else if (v.size() > 1000) problem = std::string(key) + " must list at most 1000 entries";
        return problem.empty() ? &v : nullptr;
    };
    std::string problem;
    if (const json* events = list("events", problem)) {
        for (size_t i = 0; i < events->size(); ++i) {
            const json& e = (*events)[i];
            const std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object()) return where + " must be an object";
            // An unknown key is refused, so a misspelt optional one such as icon doesn't pass
            // unnoticed.
            for (const auto& [k, v] : e.items())
                if (k != "type" && k != "eventName" && k != "icon" && k != "notificationBody")
                    return where + "." + k + " is not a key of an event";
            EventModel m;
            std::string type;
            if (std::string p = Text(e, "type", where, type, true); !p.empty()) return p;
            auto look = CollectibleTypeFromName(type);
            if (!look) return where + ".type \"" + type + "\" is none of the collectible looks (Sun, Candy, Star, ...)";
            m.type = *look;
            for (auto [k, out] : {std::pair<const char*, std::string*>{"icon", &m.icon}, {"notificationBody", &m.notificationBody}})
                if (std::string p = Text(e, k, where, *out, false); !p.empty()) return p;
            if (std::string p = Text(e, "eventName", where, m.eventName, true); !p.empty()) return p;
            s.events.push_back(m);
        }
    }
    if (!problem.empty()) return problem;
    if (const json* categories = list("rewardCategories", problem)) {
        // Holds each category's useWhenFinished name under the same index as in
        // s.rewardCategories, so both lists must grow together.
        std::vector<std::string> next;
        for (size_t i = 0; i < categories->size(); ++i) {
            const json& c = (*categories)[i];
            const std::string where = "rewardCategories[" + std::to_string(i) + "]";
            if (!c.is_object()) return where + " must be an object";
            auto m = std::make_shared<RewardCategoryModel>();
            std::string after;
            if (std::string p = Text(c, "name", where, m->name, true); !p.empty()) return p;
            if (std::string p = Text(c, "rewardType", where, m->rewardType, true); !p.empty()) return p;
            if (std::string p = Text(c, "useWhenFinished", where, after, false); !p.empty()) return p;
            const std::string t = m->rewardType;
            if (t != "Balls" && t != "Cups" && t != "Hands" && t != "Coins")
                return where + ".rewardType \"" + t + "\" is none of Balls, Cups, Hands, Coins";
            if (!c.contains("rewards") || !c["rewards"].is_array() || c["rewards"].empty())
                return where + ".rewards must list at least one reward";
            for (size_t j = 0; j < c["rewards"].size(); ++j) {
                const json& r = c["rewards"][j];
                const std::string rw = where + ".rewards[" + std::to_string(j) + "]";
                RewardModel reward;
                // The checks run in this order so that intData is read only from an object that
                // has it, and as a number only when it is whole. The upper limit also makes the
                // later get<int> fit.
                if (t == "Coins") {
                    if (!r.is_object() || !r.contains("intData") || !JsonText::IsWholeNumber(r["intData"]) ||
                        r["intData"].get<long long>() < 1 || r["intData"].get<long long>() > 1000000)
                        return rw + ".intData must be a whole number of coins from 1 to 1000000";
                    reward.intData = r["intData"].get<int>();
                } else if (std::string p = Text(r, "stringData", rw, reward.stringData, true); !p.empty()) {
                    // A reward that is no object ends here too: contains is false for it, so Text
                    // reports stringData as missing.
                    return p;
                }
                m->rewards.push_back(reward);
            }
            // Cards and useWhenFinished find a category by its name, so a second one with the same
            // name would make them ambiguous.
            for (const auto& known : s.rewardCategories)
                if (known->name == m->name) return where + ".name \"" + m->name + "\" is given twice";
            s.rewardCategories.push_back(m);
            next.push_back(after);
        }
        // A second pass, as a category may name one that comes later: entry 0 can point to entry
        // 2. An empty name leaves useWhenFinished as it was built.
        for (size_t i = 0; i < next.size(); ++i) {
            if (next[i].empty()) continue;
            const RewardCategoryModel* found = nullptr;
            for (const auto& c : s.rewardCategories)
                if (c->name == next[i]) found = c.get();
            if (!found) return "rewardCategories[" + std::to_string(i) + "].useWhenFinished \"" + next[i] + "\" is not a category of the file";
            s.rewardCategories[i]->useWhenFinished = found;
        }
    }
    if (!problem.empty()) return problem;
    if (const json* cards = list("cardSchedule", problem)) {
        for (size_t i = 0; i < cards->size(); ++i) {
            const json& c = (*cards)[i];
            const std::string where = "cardSchedule[" + std::to_string(i) + "]";
            if (!c.is_object()) return where + " must be an object";
            CardModel m;
            std::string look = "Blue", category;
            if (std::string p = Text(c, "cardType", where, look, false); !p.empty()) return p;
            if (look != "Blue" && look != "Gold") return where + ".cardType \"" + look + "\" is neither Blue nor Gold";
            m.cardType = look == "Gold" ? CardTypes::Gold : CardTypes::Blue;
            if (std::string p = Text(c, "rewardCategory", where, category, true); !p.empty()) return p;
            // Needs the categories read above; a file with cards but no rewardCategories fails at
            // its first card.
            for (const auto& known : s.rewardCategories)
                if (known->name == category) m.rewardCategoryType = known.get();
            if (!m.rewardCategoryType) return where + ".rewardCategory \"" + category + "\" is not a category of the file";
            s.cardSchedule.push_back(m);
        }
    }
    return problem;
}
}  // namespace

// A file may leave these lists out and still load, so their absence is found here. Only the first
// gap is named, in this order.
std::string PickupEventsSettingsModel::MissingForEvents() const {
    if (events.empty()) return "events";
    if (cardSchedule.empty()) return "cardSchedule";
    if (collectiblesRequired.empty()) return "collectiblesRequired";
    return {};
}

// Rounded to the nearest second because the hours are a float: 0.01f times 3600 comes out just
// under 36, and a plain cast would give 35.
long long PickupEventsSettingsModel::EventDurationSeconds() const {
    return static_cast<long long>(std::nearbyint(static_cast<double>(eventDurationHours) * 3600.0));
}

// The range of every number of pickup_events.json.
const std::vector<ValueRange>& PickupEventsSettingsModel::Ranges() {
    // Each key in the numbers table of LoadFromText needs a row here, because its range is looked
    // up by that key and used at once.
    static const std::vector<ValueRange> table = {
        {"collectiblesRequired[]", 1, 10000, true, "collectibles an event needs"},
        {"eventDurationHours", 0.01, 24 * 365, false, "an event's length"},
        {"eventDelayHours", 0, 24 * 365, false, "the pause between two events"},
        {"showHideDuration", 0, 10, false, "seconds of the progress panel's slide"},
        {"progressDuration", 0, 10, false, "seconds of the progress bar's fill"},
        {"hideDelay", 0, 10, false, "seconds before the panel hides, the reward bar fills and the free gift's card shows"},
        {"pickupScaleUpDuration", 0, 10, false, "seconds of the collected icon's pop"},
        {"movePickupToBarDuration", 0, 10, false, "seconds of the collected icon's flight"},
        {"pickupScale", 0, 20, false, "the collected icon's pop size"},
    };
    return table;
}

bool PickupEventsSettingsModel::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!JsonText::ReadFile(path, text, why)) {
        error = "Pickup events \"" + path + "\": " + why;
        return false;
    }
    return LoadFromText(text, path, error);
}

// Keys left out keep the model's defaults. On failure error names the path and the problem, and
// the current model stays in force, since g_Current is assigned last.
bool PickupEventsSettingsModel::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    // An empty where is for messages that concern the whole text or already carry their place, as
    // those of ReadEventsAndCards do.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "Pickup events \"" + path + "\": " + (where.empty() ? "" : where + " ") + what;
        return false;
    };
    json root;
    std::string why;
    if (!JsonText::Parse(text, root, why)) return fail("", why);
    if (!root.is_object()) return fail("", "must hold one JSON object");
    auto settings = std::make_shared<PickupEventsSettingsModel>();
    struct Number {
        const char* key;
        float* field;
    };
    const Number numbers[] = {
        {"eventDurationHours", &settings->eventDurationHours},
        {"eventDelayHours", &settings->eventDelayHours},
        {"showHideDuration", &settings->showHideDuration},
        {"progressDuration", &settings->progressDuration},
        {"hideDelay", &settings->hideDelay},
        {"pickupScaleUpDuration", &settings->pickupScaleUpDuration},
        {"movePickupToBarDuration", &settings->movePickupToBarDuration},
        {"pickupScale", &settings->pickupScale},
    };
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        for (const Number& n : numbers) {
            if (key != n.key) continue;
            known = true;
            // The range check must come first: get<float> throws on a value such as a text or a
            // list.
            if (std::string p = ValueRange::Find(Ranges(), key)->Problem(value); !p.empty()) return fail(key, p);
            *n.field = value.get<float>();
        }
        if (known) continue;
        if (key == "collectiblesRequired") {
            if (!value.is_array()) return fail(key, "must be a list of whole numbers, not " + JsonText::Shown(value));
            if (value.size() > 1000) return fail(key, "must list at most 1000 entries");
            if (value.empty()) return fail(key, "must list at least one count");
            for (size_t i = 0; i < value.size(); ++i) {
                // Counts are checked singly, so a message points at the entry: the third one is
                // collectiblesRequired[2].
                std::string p = ValueRange::Find(Ranges(), "collectiblesRequired[]")->Problem(value[i]);
                if (!p.empty()) return fail(key + "[" + std::to_string(i) + "]", p);
                settings->collectiblesRequired.push_back(value[i].get<int>());
            }
        } else if (key == "events" || key == "cardSchedule" || key == "rewardCategories") {
            // Read below, once every category is known.
        } else if (key == "notificationTitle") {
            if (!value.is_string()) return fail(key, "must be a text, not " + JsonText::Shown(value));
            settings->notificationTitle = value.get<std::string>();
        } else {
            return fail(key, "is not a key of the pickup events' settings");
        }
    }
    if (std::string p = ReadEventsAndCards(root, *settings); !p.empty()) return fail("", p);
    g_Current = std::move(settings);
    return true;
}

// Never null: before a load, or after Clear, it builds a model of defaults and keeps it, so later
// calls return the same one.
std::shared_ptr<const PickupEventsSettingsModel> PickupEventsSettingsModel::Current() {
    if (!g_Current) g_Current = std::make_shared<PickupEventsSettingsModel>();
    return g_Current;
}
// Drops only this reference; models already handed out live on with their holders.
void PickupEventsSettingsModel::Clear() { g_Current.reset(); }
