/*
 * Parses and checks the prompt's card file and publishes the result as one shared, read-only
 * object. Load reads the text, LoadFromText parses it and has Read validate it, and only a
 * complete result replaces the current settings. Shipped does this for the default path on first
 * use, and a lock guards the shared state throughout.
 */
#include "game/ui/SkinUnlockedPromptSettings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "game/config/Assets.h"
#include "game/retention/RewardDataReader.h"

namespace {
std::shared_ptr<const SkinUnlockedPromptSettings> s_Current;
// Records the attempt, not its success, so a refused file is not read and reported again until
// Clear.
bool s_ShippedTried = false;
std::mutex s_Lock;

// An empty `where` means the file as a whole is at fault.
struct Fault {
    std::string where, problem;
};

// Stops at the first fault and fills `out` as it goes, so after a false return `out` may be half
// filled and must be discarded. The short returns use the comma operator: they set the fault, then
// yield false.
bool Read(const nlohmann::json& file, SkinUnlockedPromptSettings& out, Fault& fault) {
    if (!file.is_object()) return fault = {"", "is not a JSON object"}, false;
    // The categories and cards in the retention files' own form.
    const auto cats = file.find("categories");
    if (cats == file.end() || !cats->is_array()) return fault = {"categories", "must be a list of categories"}, false;
    // Must come before the cards, which are resolved against these categories.
    if (!RewardDataReader::ReadCategories(*cats, out.categories, fault.where, fault.problem)) return false;
    const auto cards = file.find("cards");
    if (cards == file.end() || !cards->is_array()) return fault = {"cards", "must be a list of cards"}, false;
    for (size_t i = 0; i < cards->size(); ++i) {
        CardModel card;
        if (!RewardDataReader::ReadCard((*cards)[i], out.categories, card, fault.where, fault.problem)) {
            // Puts the card's place before the reader's field: a fault at "category" in the second
            // card becomes "cards[1].category", and one without a field just "cards[1]".
            fault.where = "cards[" + std::to_string(i) + "]" + (fault.where.empty() ? "" : "." + fault.where);
            return false;
        }
        out.cards.push_back(card);
    }
    // The prompt deals a card of each kind: the skin's own and the random bonus.
    for (const char* needed : {"Balls", "Cups", "Hands", "Coins"}) {
        bool found = false;
        for (const CardModel& card : out.cards) found = found || (card.rewardCategoryType && card.rewardCategoryType->rewardType == needed);
        if (!found) return fault = {"cards", std::string("hold no card of reward type \"") + needed + "\""}, false;
    }
    return true;
}
}  // namespace

std::string SkinUnlockedPromptSettings::DefaultPath() { return Assets::Path("retention/skin_unlocked_prompt.json"); }

bool SkinUnlockedPromptSettings::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    nlohmann::json file;
    try {
        file = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = path + ": not JSON (" + e.what() + ")";
        return false;
    }
    // Built apart from s_Current, so a refused file leaves the published settings untouched.
    auto settings = std::make_shared<SkinUnlockedPromptSettings>();
    Fault fault;
    if (!Read(file, *settings, fault)) {
        error = path + ": " + (fault.where.empty() ? "" : fault.where + " ") + fault.problem + "; the unlocked-skin prompt stays off";
        return false;
    }
    // Taken only for the swap, after parsing and checking. Holders of the previous settings keep
    // them alive through their own pointers.
    std::lock_guard<std::mutex> guard(s_Lock);
    s_Current = std::move(settings);
    return true;
}

bool SkinUnlockedPromptSettings::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read; the unlocked-skin prompt stays off";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str(), path, error);
}

std::shared_ptr<const SkinUnlockedPromptSettings> SkinUnlockedPromptSettings::Current() {
    std::lock_guard<std::mutex> guard(s_Lock);
    return s_Current;
}

std::shared_ptr<const SkinUnlockedPromptSettings> SkinUnlockedPromptSettings::Shipped() {
    {
        std::lock_guard<std::mutex> guard(s_Lock);
        if (s_Current || s_ShippedTried) return s_Current;
        // Set before the lock is released. The lock must be free before Load, because LoadFromText
        // takes the same non-recursive mutex and would otherwise deadlock.
        s_ShippedTried = true;
    }
    std::string error;
    if (!Load(DefaultPath(), error)) Debug::PrintError(error);
    return Current();
}

void SkinUnlockedPromptSettings::Clear() {
    std::lock_guard<std::mutex> guard(s_Lock);
    s_Current.reset();
    // Lets the next call to Shipped read the file again.
    s_ShippedTried = false;
}
