#include "game/ui/SkinUnlockedPromptSettings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "game/config/Assets.h"
#include "game/config/Localization.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/SkinPainter.h"

namespace {
std::shared_ptr<const SkinUnlockedPromptSettings> s_Current;
bool s_ShippedTried = false;
std::mutex s_Lock;

// The kind a skin category's skins must be of; false for "Coins".
bool KindOf(const std::string& rewardType, ItemType& kind) {
    if (rewardType == "Balls") kind = ItemType::Ball;
    else if (rewardType == "Cups") kind = ItemType::Cup;
    else if (rewardType == "Hands") kind = ItemType::Hand;
    else return false;
    return true;
}

const Item* SkinOf(const std::string& id) {
    auto data = ShopCatalogue::Current();
    if (!data) return nullptr;
    for (const auto& skin : data->Skins)
        if (skin->ID == id) return skin.get();
    return nullptr;
}

struct Fault {
    std::string where, problem;
};

bool Read(const nlohmann::json& file, SkinUnlockedPromptSettings& out, Fault& fault) {
    if (!file.is_object()) return fault = {"", "is not a JSON object"}, false;
    const auto cats = file.find("categories");
    if (cats == file.end() || !cats->is_array() || cats->empty()) return fault = {"categories", "must be a list of categories"}, false;
    std::vector<std::pair<std::string, std::string>> links;  // category, useWhenFinished
    for (size_t i = 0; i < cats->size(); ++i) {
        const nlohmann::json& c = (*cats)[i];
        const std::string at = "categories[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("rewardType") || !c["rewardType"].is_string())
            return fault = {at, "needs a text name and rewardType"}, false;
        auto category = std::make_unique<RewardCategoryModel>();
        category->name = c["name"].get<std::string>();
        category->rewardType = c["rewardType"].get<std::string>();
        for (const auto& other : out.categories)
            if (other->name == category->name) return fault = {at + ".name", "\"" + category->name + "\" is used twice"}, false;
        ItemType kind = ItemType::Ball;
        const bool skins = KindOf(category->rewardType, kind);
        if (!skins && category->rewardType != "Coins")
            return fault = {at + ".rewardType", "must be \"Balls\", \"Cups\", \"Hands\" or \"Coins\", not \"" + category->rewardType + "\""}, false;
        const auto rewards = c.find("rewards");
        if (rewards == c.end() || !rewards->is_array() || rewards->empty()) return fault = {at + ".rewards", "must list at least one reward"}, false;
        for (size_t r = 0; r < rewards->size(); ++r) {
            const nlohmann::json& w = (*rewards)[r];
            const std::string rat = at + ".rewards[" + std::to_string(r) + "]";
            RewardModel reward;
            if (skins) {
                if (!w.is_object() || !w.contains("skin") || !w["skin"].is_string()) return fault = {rat + ".skin", "must name a skin"}, false;
                const std::string id = w["skin"].get<std::string>();
                const Item* item = SkinOf(id);
                if (!item || item->ItemType != kind)
                    return fault = {rat + ".skin", "\"" + id + "\" is no " + ItemTypeName(kind) + " skin of the catalogue"}, false;
                reward.icon = SkinPainter::SpriteName(*item);
                reward.text = item->Name;
                reward.stringData = id;
            } else {
                if (!w.is_object() || !w.contains("coins") || !w["coins"].is_number_integer() || w["coins"].get<long long>() < 1 ||
                    w["coins"].get<long long>() > 1000000)
                    return fault = {rat + ".coins", "must be a whole number of coins from 1 to 1000000"}, false;
                reward.intData = w["coins"].get<int>();
                reward.icon = "icon_coin";
                reward.text = Localization::GetTranslation("SkinPrompt.Coins", reward.intData);
            }
            category->rewards.push_back(reward);
        }
        if (c.contains("useWhenFinished")) {
            if (!c["useWhenFinished"].is_string()) return fault = {at + ".useWhenFinished", "must name a category"}, false;
            links.emplace_back(category->name, c["useWhenFinished"].get<std::string>());
        }
        out.categories.push_back(std::move(category));
    }
    auto find = [&](const std::string& name) -> RewardCategoryModel* {
        for (auto& c : out.categories)
            if (c->name == name) return c.get();
        return nullptr;
    };
    for (size_t i = 0; i < links.size(); ++i) {
        RewardCategoryModel* next = find(links[i].second);
        if (!next) return fault = {"categories." + links[i].first + ".useWhenFinished", "\"" + links[i].second + "\" is no category of the file"}, false;
        find(links[i].first)->useWhenFinished = next;
    }
    const auto cards = file.find("cards");
    if (cards == file.end() || !cards->is_array()) return fault = {"cards", "must be a list of cards"}, false;
    for (size_t i = 0; i < cards->size(); ++i) {
        const nlohmann::json& c = (*cards)[i];
        const std::string at = "cards[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("category") || !c["category"].is_string()) return fault = {at + ".category", "must name a category"}, false;
        CardModel card;
        const std::string type = c.value("cardType", std::string("Blue"));
        if (type != "Blue" && type != "Gold") return fault = {at + ".cardType", "must be \"Blue\" or \"Gold\", not \"" + type + "\""}, false;
        card.cardType = type == "Gold" ? CardTypes::Gold : CardTypes::Blue;
        card.rewardCategoryType = find(c["category"].get<std::string>());
        if (!card.rewardCategoryType) return fault = {at + ".category", "\"" + c["category"].get<std::string>() + "\" is no category of the file"}, false;
        out.cards.push_back(card);
    }
    // The prompt deals a card of each kind: the skin's own and the random bonus.
    for (const char* needed : {"Balls", "Cups", "Hands", "Coins"}) {
        bool found = false;
        for (const CardModel& card : out.cards) found = found || card.rewardCategoryType->rewardType == needed;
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
    auto settings = std::make_shared<SkinUnlockedPromptSettings>();
    Fault fault;
    if (!Read(file, *settings, fault)) {
        error = path + ": " + (fault.where.empty() ? "" : fault.where + " ") + fault.problem + "; the unlocked-skin prompt stays off";
        return false;
    }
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
        s_ShippedTried = true;
    }
    std::string error;
    if (!Load(DefaultPath(), error)) Debug::PrintError(error);
    return Current();
}

void SkinUnlockedPromptSettings::Clear() {
    std::lock_guard<std::mutex> guard(s_Lock);
    s_Current.reset();
    s_ShippedTried = false;
}
