#include "game/ui/OffersConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/config/JsonText.h"
#include "game/config/SharedAsset.h"

using json = nlohmann::json;

namespace {
SharedAsset<OffersConfig>& Asset() {
    static SharedAsset<OffersConfig> asset("offers.json");
    return asset;
}
}  // namespace

// The range of every number of offers.json. The start-of-level balls are
// weighed against a first cup of 3 balls and goals of 50 / 125 / 200; the
// factor against a held cup of up to 999 balls (capped at 2 past 500 and at 3
// past 100 when it is offered). The shipped values were measured with
// --balance --take-offers: each between-steps factor multiplies the level's
// whole score (and its balls and play time), so the factor stays low.
const std::vector<ValueRange>& OffersConfig::Ranges() {
    static const std::vector<ValueRange> table = {
        {"m_NbrBallsAddedMinMax[]", 1, 100, true, "balls the start-of-level video adds to the first cup"},
        {"m_NbrBallsMultiplicatorMinMax[]", 1, 10, true, "the between-steps video's factor on the held cup"},
    };
    return table;
}

std::unique_ptr<OffersConfig> OffersConfig::Load(const std::string& path) {
    std::string text, error;
    if (!JsonText::ReadFile(path, "Offers", text, error)) throw std::runtime_error(error);
    return LoadFromText(text, path);
}

std::unique_ptr<OffersConfig> OffersConfig::LoadFromText(const std::string& text, const std::string& path) {
    auto fail = [&](const std::string& where, const std::string& what) {
        throw std::runtime_error("Offers \"" + path + "\": " + (where.empty() ? "" : where + " ") + what);
    };
    const char* const keys[] = {"m_NbrBallsAddedMinMax", "m_NbrBallsMultiplicatorMinMax"};
    json root;
    std::string at, why;
    if (!JsonText::ParseObject(text, {keys[0], keys[1]}, "the offers", root, at, why)) fail(at, why);
    auto config = std::make_unique<OffersConfig>();
    Vector2* fields[] = {&config->m_NbrBallsAddedMinMax, &config->m_NbrBallsMultiplicatorMinMax};
    for (int i = 0; i < 2; ++i) {
        const std::string key = keys[i];
        const json& pair = root[key];
        if (!pair.is_array() || pair.size() != 2)
            fail(key, "must be a list of two whole numbers [min, max], not " + JsonText::Shown(pair));
        const ValueRange* range = ValueRange::Find(Ranges(), key + "[]");
        for (size_t k = 0; k < 2; ++k) {
            const std::string problem = range->Problem(pair[k]);
            if (!problem.empty()) fail(key + "[" + std::to_string(k) + "]", problem);
        }
        const int min = pair[0].get<int>(), max = pair[1].get<int>();
        if (min > max)
            fail(key, "must not have its min (" + std::to_string(min) + ") above its max (" + std::to_string(max) + ")");
        *fields[i] = Vector2(static_cast<float>(min), static_cast<float>(max));
    }
    return config;
}

const OffersConfig* OffersConfig::Shared() { return Asset().Get(); }

void OffersConfig::SetPath(const std::string& path) { Asset().SetPath(path); }
