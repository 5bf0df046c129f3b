/*
 * Reads the fever thresholds and pachinko slot multipliers from a JSON file and refuses anything
 * incomplete, unknown or out of range. Load reads the text and hands it to Parse, which checks the
 * structure, then each number against Ranges, then the thresholds against each other. A problem is
 * thrown as a runtime_error that starts with the file's label, so a caller gets a fully checked
 * config or none. Shared, SetPath and ResetShared work on one common cache.
 */
#include "game/gameplay/EndingsConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/config/JsonText.h"
#include "game/config/SharedAsset.h"

using json = nlohmann::json;

const std::vector<ValueRange>& EndingsConfig::Ranges() {
    static const std::vector<ValueRange> table = {
        {"Fever.m_SeuilApparition", 1, 100000, true, "balls of a step before the fever gauge shows"},
        {"Fever.m_FirstSeuilActivate", 1, 100000, true, "balls of a step that fill the gauge the first time"},
        {"Fever.m_SeuilActivate", 1, 100000, true, "balls of a step that fill the gauge afterwards"},
        {"Pachinko.SlotMultipliers[]", 0, 1000, true, "what a ball in that slot counts for (0: it is lost)"},
    };
    return table;
}

std::unique_ptr<EndingsConfig> EndingsConfig::Parse(const std::string& text, const std::string& fileLabel) {
    // Always throws, so the code after a failed check can rely on what was checked.
    auto fail = [&](const std::string& field, const std::string& problem) {
        throw std::runtime_error(fileLabel + ": " + field + ": " + problem);
    };
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(fileLabel + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object()) fail("file", "must be an object");
    // Unknown keys are refused so that a misspelt field is reported instead of being silently
    // ignored.
    for (const auto& [key, value] : root.items())
        if (key != "Fever" && key != "Pachinko") fail(key, "is not a field (Fever, Pachinko)");
    // Returns a reference into root, valid only while root lives, once the object holds exactly
    // the listed fields.
    auto record = [&](const char* name, std::initializer_list<const char*> fields) -> const json& {
        if (!root.contains(name)) fail(name, "missing");
        const json& r = root[name];
        if (!r.is_object()) fail(name, "must be an object");
        for (const auto& [key, value] : r.items()) {
            bool known = false;
            for (const char* f : fields) known = known || key == f;
            if (!known) fail(std::string(name) + "." + key, "is not a field");
        }
        for (const char* f : fields)
            if (!r.contains(f)) fail(std::string(name) + "." + f, "missing");
        return r;
    };
    // Takes two names: field is the one shown in the error, while rangeField must match a row of
    // Ranges exactly because the lookup result is used unchecked. For list entries they differ:
    // the third slot is reported as SlotMultipliers[2] but checked against the row
    // SlotMultipliers[].
    auto number = [&](const json& v, const std::string& field, const char* rangeField) {
        std::string problem = ValueRange::Find(Ranges(), rangeField)->Problem(v);
        if (!problem.empty()) fail(field, problem);
        return v.get<int>();
    };

    auto config = std::make_unique<EndingsConfig>();
    const json& fever = record("Fever", {"m_SeuilApparition", "m_FirstSeuilActivate", "m_SeuilActivate"});
    // Each threshold is first checked alone, then against m_SeuilApparition: an appearance of 10
    // with an activation of 10 passes the ranges but is refused below, while 11 is accepted.
    FeverThresholds& f = config->Fever;
    f.m_SeuilApparition = number(fever["m_SeuilApparition"], "Fever.m_SeuilApparition", "Fever.m_SeuilApparition");
    f.m_FirstSeuilActivate = number(fever["m_FirstSeuilActivate"], "Fever.m_FirstSeuilActivate", "Fever.m_FirstSeuilActivate");
    f.m_SeuilActivate = number(fever["m_SeuilActivate"], "Fever.m_SeuilActivate", "Fever.m_SeuilActivate");
    // The gauge fills over (activation - appearance) balls: it must be a span.
    for (auto [name, value] : {std::pair{"Fever.m_FirstSeuilActivate", f.m_FirstSeuilActivate},
                               std::pair{"Fever.m_SeuilActivate", f.m_SeuilActivate}})
        if (value <= f.m_SeuilApparition)
            fail(name, "must be above m_SeuilApparition (" + std::to_string(f.m_SeuilApparition) + "), is " +
                           std::to_string(value));

    const json& pachinko = record("Pachinko", {"SlotMultipliers"});
    const json& slots = pachinko["SlotMultipliers"];
    // An empty list has no entry for the loop to check, so it must be refused here.
    if (!slots.is_array() || slots.empty()) fail("Pachinko.SlotMultipliers", "must be a list of at least one multiplier");
    for (size_t i = 0; i < slots.size(); ++i)
        config->SlotMultipliers.push_back(
            number(slots[i], "Pachinko.SlotMultipliers[" + std::to_string(i) + "]", "Pachinko.SlotMultipliers[]"));
    return config;
}

std::unique_ptr<EndingsConfig> EndingsConfig::Load(const std::string& path) {
    std::string text, why;
    // A file that cannot be read ends in the same exception type as bad content, with the path in
    // front.
    if (!JsonText::ReadFile(path, text, why)) throw std::runtime_error(path + ": " + why);
    return Parse(text, path);
}

static SharedAsset<EndingsConfig>& EndingsCache() {
    // Built on the first call and kept for the whole run, so the three functions below act on the
    // same cache.
    static SharedAsset<EndingsConfig> cache("endings.json");
    return cache;
}

const EndingsConfig* EndingsConfig::Shared() { return EndingsCache().Get(); }
void EndingsConfig::SetPath(const std::string& path) { EndingsCache().SetPath(path); }
void EndingsConfig::ResetShared() { EndingsCache().Reset(); }
