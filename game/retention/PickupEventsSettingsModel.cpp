#include "game/retention/PickupEventsSettingsModel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/JsonText.h"

using json = nlohmann::json;

namespace {
std::shared_ptr<const PickupEventsSettingsModel> g_Current;
}  // namespace

long long PickupEventsSettingsModel::EventDurationSeconds() const {
    return static_cast<long long>(std::nearbyint(static_cast<double>(eventDurationHours) * 3600.0));
}

// The range of every number of pickup_events.json.
const std::vector<ValueRange>& PickupEventsSettingsModel::Ranges() {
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

bool PickupEventsSettingsModel::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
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
            if (std::string p = ValueRange::Find(Ranges(), key)->Problem(value); !p.empty()) return fail(key, p);
            *n.field = value.get<float>();
        }
        if (known) continue;
        if (key == "collectiblesRequired") {
            if (!value.is_array()) return fail(key, "must be a list of whole numbers, not " + JsonText::Shown(value));
            if (value.size() > 1000) return fail(key, "must list at most 1000 entries");
            for (size_t i = 0; i < value.size(); ++i) {
                std::string p = ValueRange::Find(Ranges(), "collectiblesRequired[]")->Problem(value[i]);
                if (!p.empty()) return fail(key + "[" + std::to_string(i) + "]", p);
                settings->collectiblesRequired.push_back(value[i].get<int>());
            }
        } else if (key == "notificationTitle") {
            if (!value.is_string()) return fail(key, "must be a text, not " + JsonText::Shown(value));
            settings->notificationTitle = value.get<std::string>();
        } else {
            return fail(key, "is not a key of the pickup events' settings");
        }
    }
    g_Current = std::move(settings);
    return true;
}

std::shared_ptr<const PickupEventsSettingsModel> PickupEventsSettingsModel::Current() {
    if (!g_Current) g_Current = std::make_shared<PickupEventsSettingsModel>();
    return g_Current;
}
void PickupEventsSettingsModel::Clear() { g_Current.reset(); }
