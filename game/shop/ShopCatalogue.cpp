/*
 * Reads the skin catalogue from JSON and refuses the whole file at the first problem, with a
 * message that names the record and field. Load reads the text and passes it to LoadFromText,
 * which parses the skins, indexes them by ID and then resolves the ID lists of the two
 * configurations to pointers at those skins. The parse helpers return a Refusal, or nothing when
 * the record is accepted. The current catalogue is replaced only after everything has passed, so a
 * failed load leaves the previous one in place.
 */
#include "game/shop/ShopCatalogue.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "game/config/JsonText.h"
#include "game/shop/SkinLookReader.h"

using json = nlohmann::json;

namespace {
// Null until a load succeeds and again after Clear. Whoever holds the pointer from Current keeps
// that catalogue alive across a reload; a bare Item pointer taken from it does not.
std::shared_ptr<const ShopCatalogue::Data> g_Current;

// One refusal: "where" names the record and field.
struct Refusal {
    std::string where;
    std::string what;
};

using JsonText::Shown;

std::optional<Refusal> ParseLook(const json& j, ItemType type, const std::string& where, SkinLook& look) {
    std::string field, problem;
    if (SkinLookReader::Read(j, type, look, field, problem)) return std::nullopt;
    // With no field named, the problem concerns the look as a whole and the message stops at
    // `where`.
    return Refusal{field.empty() ? where : where + "." + field, problem};
}

// Fills `item` as it goes, so after a refusal it is half filled and must be dropped, as
// LoadFromText does.
std::optional<Refusal> ParseSkin(const json& j, const std::string& where, Item& item) {
    if (!j.is_object()) return Refusal{where, "must be an object, not " + Shown(j)};
    static const std::set<std::string> known = {"ID",        "Type",      "Name",
                                                "UnlockedByDefault", "CanBeModifiedInRuntime", "IsSpecial",
                                                "IsInOffer", "Look"};
    // The ID comes first so that later messages can show it beside the index, as in Skins[3]
    // ("red").Type.
    if (!j.contains("ID") || !j["ID"].is_string() || j["ID"].get<std::string>().empty())
        return Refusal{where + ".ID", "must be a non-empty text"};
    item.ID = j["ID"].get<std::string>();
    std::string at = where + " (\"" + item.ID + "\")";
    // Unknown keys are refused, not skipped: a misspelt "IsInOfer" would otherwise leave the flag
    // false without a word.
    for (const auto& [key, value] : j.items())
        if (!known.count(key)) return Refusal{at + "." + key, "is not a field of a skin"};

    // A missing, non-text or unknown type all end up as nullopt here; the message below tells them
    // apart.
    auto type = j.contains("Type") && j["Type"].is_string() ? ItemTypeFromName(j["Type"].get<std::string>()) : std::nullopt;
    if (!type) return Refusal{at + ".Type", "must be Ball, Cup or Hand, not " + (j.contains("Type") ? Shown(j["Type"]) : "missing")};
    item.ItemType = *type;
    if (!j.contains("Name") || !j["Name"].is_string() || j["Name"].get<std::string>().empty())
        return Refusal{at + ".Name", "must be a non-empty text"};
    item.Name = j["Name"].get<std::string>();

    for (auto [key, target] : {std::pair<const char*, bool*>{"UnlockedByDefault", &item.UnlockedByDefault},
                               {"CanBeModifiedInRuntime", &item.CanBeModifiedInRuntime},
                               {"IsSpecial", &item.IsSpecial},
                               {"IsInOffer", &item.IsInOffer}}) {
        // The flags are optional, and an absent one keeps the false that Item starts with.
        if (!j.contains(key)) continue;
        if (!j[key].is_boolean()) return Refusal{at + "." + key, "must be true or false, not " + Shown(j[key])};
        *target = j[key].get<bool>();
    }
    // When a cup or hand sets both flags, the message names IsSpecial.
    if (item.ItemType != ItemType::Ball && (item.CanBeModifiedInRuntime || item.IsSpecial))
        return Refusal{at + (item.IsSpecial ? ".IsSpecial" : ".CanBeModifiedInRuntime"),
                       "only applies to balls (their material changes per ball)"};
    if (!j.contains("Look")) return Refusal{at + ".Look", "is missing: every skin needs a look"};
    return ParseLook(j["Look"], item.ItemType, at + ".Look", item.Look);
}

// `standard` only raises the least list lengths. The other configuration has a minimum of 0, yet
// an empty list is still refused there, because no skin in it can be the default one. The lists in
// `config` hold pointers to the items behind `byId`, so those items must outlive it.
std::optional<Refusal> ParseConfiguration(const json& j, const std::string& where,
                                          const std::map<std::string, const Item*>& byId, bool standard,
                                          ShopConfiguration& config) {
    if (!j.is_object()) return Refusal{where, "must be an object, not " + Shown(j)};
    for (const auto& [key, value] : j.items())
        if (key != "Name" && key != "Cups" && key != "Balls" && key != "Hands")
            return Refusal{where + "." + key, "is not a field of a configuration (Name, Cups, Balls, Hands)"};
    if (j.contains("Name")) {
        if (!j["Name"].is_string()) return Refusal{where + ".Name", "must be a text"};
        config.Name = j["Name"].get<std::string>();
    }
    // Ties each key to its skin kind, target list and minimum, so that one loop applies the same
    // checks to all three lists.
    struct ListSpec {
        const char* key;
        ItemType type;
        std::vector<const Item*>* list;
        size_t minimum;
    };
    for (const ListSpec& list : {ListSpec{"Cups", ItemType::Cup, &config.Cups, standard ? 5u : 0u},
                                 ListSpec{"Balls", ItemType::Ball, &config.Balls, standard ? 8u : 0u},
                                 ListSpec{"Hands", ItemType::Hand, &config.Hands, standard ? 3u : 0u}}) {
        std::string at = where + "." + list.key;
        if (!j.contains(list.key) || !j[list.key].is_array()) return Refusal{at, "must be a list of skin IDs"};
        // Duplicates are looked for within one list only: the kind check already keeps a skin out
        // of the other two, and both configurations may list the same skin.
        std::set<std::string> seen;
        bool hasDefault = false;
        const json& ids = j[list.key];
        for (size_t i = 0; i < ids.size(); ++i) {
            std::string atI = at + "[" + std::to_string(i) + "]";
            if (!ids[i].is_string()) return Refusal{atI, "must be a skin ID, not " + Shown(ids[i])};
            std::string id = ids[i].get<std::string>();
            auto it = byId.find(id);
            if (it == byId.end()) return Refusal{atI, "\"" + id + "\" is not a skin of the file"};
            // Without this check a cup's ID under "Balls" would be accepted, since `byId` holds
            // skins of every kind.
            if (it->second->ItemType != list.type)
                return Refusal{atI, "\"" + id + "\" is a " + ItemTypeName(it->second->ItemType) + " skin, not a " +
                                        ItemTypeName(list.type) + " skin"};
            if (!seen.insert(id).second) return Refusal{atI, "\"" + id + "\" is listed twice"};
            hasDefault = hasDefault || it->second->UnlockedByDefault;
            // Skins keep the order in which the file lists them.
            list.list->push_back(it->second);
        }
        // Checked after the loop, when every ID is known to exist and to be listed once, so the
        // minimum counts different skins: four valid cups in the standard configuration are
        // refused, five pass.
        if (ids.size() < list.minimum)
            return Refusal{at, "lists " + std::to_string(ids.size()) + " skins; the standard catalogue needs at least " +
                                   std::to_string(list.minimum)};
        if (!hasDefault) return Refusal{at, "has no skin with UnlockedByDefault: every kind needs one owned from the start"};
    }
    return std::nullopt;
}
}  // namespace

bool ShopCatalogue::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!JsonText::ReadFile(path, text, why)) {
        error = "Skin catalogue \"" + path + "\": " + why;
        return false;
    }
    return LoadFromText(text, path, error);
}

bool ShopCatalogue::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    // Writes the message and returns false, so a check can fail in one statement. `error` is not
    // touched on success.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = "Skin catalogue \"" + path + "\": " + (where.empty() ? "" : where + " ") + what;
        return false;
    };
    json root;
    std::string why;
    if (!JsonText::Parse(text, root, why)) return fail("", why);
    if (!root.is_object()) return fail("", "must hold one JSON object with Skins and Configurations");
    for (const auto& [key, value] : root.items())
        if (key != "Skins" && key != "Configurations")
            return fail(key, "is not a key of the catalogue (Skins, Configurations)");
    if (!root.contains("Skins") || !root["Skins"].is_array()) return fail("Skins", "must be a list of skins");
    // The order matters as well as the count: the entry at index 0 is held to the standard
    // minimums.
    if (!root.contains("Configurations") || !root["Configurations"].is_array() || root["Configurations"].size() != 2)
        return fail("Configurations", "must list exactly two configurations: the standard one and the one with the new items");

    auto data = std::make_shared<Data>();
    // Points into items owned by `data`. Each item has its own heap allocation, so the addresses
    // stay valid while the Skins list grows and when the data is published.
    std::map<std::string, const Item*> byId;
    const json& skins = root["Skins"];
    for (size_t i = 0; i < skins.size(); ++i) {
        auto item = std::make_unique<Item>();
        std::string where = "Skins[" + std::to_string(i) + "]";
        // On any refusal `data` is dropped with everything parsed so far.
        if (auto refusal = ParseSkin(skins[i], where, *item)) return fail(refusal->where, refusal->what);
        if (byId.count(item->ID)) return fail(where + ".ID", "\"" + item->ID + "\" is used by two skins");
        byId[item->ID] = item.get();
        data->Skins.push_back(std::move(item));
    }
    // Runs after all skins are parsed, since a configuration may name any of them wherever it
    // stands in the file.
    const json& configs = root["Configurations"];
    for (size_t i = 0; i < configs.size(); ++i) {
        ShopConfiguration config;
        std::string where = "Configurations[" + std::to_string(i) + "]";
        if (auto refusal = ParseConfiguration(configs[i], where, byId, i == 0, config))
            return fail(refusal->where, refusal->what);
        data->Configurations.push_back(std::move(config));
    }
    // The one place where a new catalogue becomes visible; no check may follow it.
    g_Current = std::move(data);
    return true;
}

std::shared_ptr<const ShopCatalogue::Data> ShopCatalogue::Current() { return g_Current; }
void ShopCatalogue::Clear() { g_Current.reset(); }
