/*
 * Reads the bubble's settings file and keeps the outcome for later calls. Shared loads on its
 * first call and remembers a failure too, so a broken file is logged once and gives null until
 * Clear. LoadFromText works on a local copy: it refuses unknown keys, then checks each number
 * against Ranges, then the rules that tie fields together, and assigns `out` only at the end, so a
 * failure leaves the caller's settings as they were.
 */
#include "game/retention/FloatingRewardBubbleSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"

using json = nlohmann::json;

namespace {
std::shared_ptr<const FloatingRewardBubbleSettings> g_Shared;
// Tells "not read yet" from "read and broken", since g_Shared is null in both cases.
bool g_Tried = false;
}  // namespace

// The bubble must fit its bounds (a radius at most half the smaller side is
// checked with the whole file) and move at a pace a finger can follow.
const std::vector<ValueRange>& FloatingRewardBubbleSettings::Ranges() {
    // Rows are found by the field's full path, so those of the rectangle carry the "bounds."
    // prefix. The loader uses the row without a null test, so a field it reads must have one here.
    static const std::vector<ValueRange> table = {
        {"speed", 1, 2000, false, "canvas units per second"},
        {"minMovingDuration", 0.1, 60, false, "seconds on one heading"},
        {"maxMovingDuration", 0.1, 60, false, "seconds on one heading"},
        {"wobbleInterval", 0.5, 60, false, "seconds between two wobbles"},
        {"radius", 20, 400, false, "half the bubble's size, canvas units"},
        {"bounds.x", -1080, 1080, false, "centre of the drift area from the screen's centre"},
        {"bounds.y", -1920, 1920, false, "centre of the drift area from the screen's centre"},
        {"bounds.width", 40, 2160, false, "canvas units"},
        {"bounds.height", 40, 3840, false, "canvas units"},
    };
    return table;
}

bool FloatingRewardBubbleSettings::LoadFromText(const std::string& text, const std::string& path,
                                                FloatingRewardBubbleSettings& out, std::string& error) {
    // Shared logs this text as it stands, which is why it already names the file and the
    // consequence.
    auto fail = [&](const std::string& what) {
        error = "\"" + path + "\": " + what + "; no reward bubble is shown";
        return false;
    };
    json root;
    std::string why;
    if (!JsonText::Parse(text, root, why)) return fail(why);
    // Valid JSON can still be a list or a bare number, and the key lookups below need an object.
    if (!root.is_object()) return fail("the file must hold one JSON object");
    FloatingRewardBubbleSettings s;
    // Takes the key inside its holder and the full path used for the range and the message; they
    // differ only within bounds, as with "x" and "bounds.x". Returns the problem, or an empty text
    // once the target is set.
    auto number = [&](const json& holder, const char* key, const std::string& field, float& target) -> std::string {
        // Tested first because reading a missing key of a const JSON object is undefined behaviour
        // in nlohmann::json, not an error that could be reported.
        if (!holder.contains(key)) return field + " is missing";
        const ValueRange* range = ValueRange::Find(Ranges(), field);
        if (std::string p = range->Problem(holder[key]); !p.empty()) return field + " " + p;
        target = holder[key].get<float>();
        return {};
    };
    // Runs before the numbers are read, so a misspelt "sped" is reported as an unknown key and not
    // as a missing speed.
    for (const auto& [key, value] : root.items())
        if (key != "speed" && key != "minMovingDuration" && key != "maxMovingDuration" && key != "wobbleInterval" &&
            key != "radius" && key != "bounds")
            return fail("unknown key \"" + key + "\"");
    // Pairs a key with the member it fills. A new number needs an entry here, a place in the key
    // test above and a row in Ranges.
    for (auto [key, target] : {std::pair<const char*, float*>{"speed", &s.speed}, {"minMovingDuration", &s.minMovingDuration},
                               {"maxMovingDuration", &s.maxMovingDuration}, {"wobbleInterval", &s.wobbleInterval},
                               {"radius", &s.radius}})
        if (std::string p = number(root, key, key, *target); !p.empty()) return fail(p);
    if (!root.contains("bounds") || !root["bounds"].is_object()) return fail("bounds must be an object {x, y, width, height}");
    const json& b = root["bounds"];
    for (const auto& [key, value] : b.items())
        if (key != "x" && key != "y" && key != "width" && key != "height") return fail("unknown key \"bounds." + key + "\"");
    for (auto [key, target] : {std::pair<const char*, float*>{"x", &s.boundsPosition.x}, {"y", &s.boundsPosition.y},
                               {"width", &s.boundsSize.x}, {"height", &s.boundsSize.y}})
        if (std::string p = number(b, key, std::string("bounds.") + key, *target); !p.empty()) return fail(p);
    // Equal values pass and give a fixed duration. A minimum above the maximum would break the
    // random draw in FloatingRewardBubble.
    if (s.minMovingDuration > s.maxMovingDuration)
        return fail(Format("minMovingDuration ({0}) must not be above maxMovingDuration ({1})", s.minMovingDuration,
                           s.maxMovingDuration));
    // The ranges alone would let a radius of 400 meet a width of 40. An exact fit is refused too:
    // radius 150 needs sides above 300, as at 300 the centre would have no room to move.
    if (2.f * s.radius >= s.boundsSize.x || 2.f * s.radius >= s.boundsSize.y)
        return fail(Format("the bubble (radius {0}) must fit inside bounds.width and bounds.height ({1} x {2})", s.radius,
                           s.boundsSize.x, s.boundsSize.y));
    out = s;
    return true;
}

std::shared_ptr<const FloatingRewardBubbleSettings> FloatingRewardBubbleSettings::Shared() {
    if (g_Tried) return g_Shared;
    g_Tried = true;
    const std::string path = Assets::Path("retention/floating_bubble.json");
    std::string text, why, error;
    FloatingRewardBubbleSettings s;
    if (!JsonText::ReadFile(path, text, why)) {
        Debug::LogError("\"" + path + "\": " + why + "; no reward bubble is shown");
    } else if (!LoadFromText(text, path, s, error)) {
        Debug::LogError(error);
    } else {
        g_Shared = std::make_shared<const FloatingRewardBubbleSettings>(s);
    }
    return g_Shared;
}

// Those who already hold the settings keep them; only the next call to Shared reads the file
// again.
void FloatingRewardBubbleSettings::Clear() {
    g_Shared.reset();
    g_Tried = false;
}
