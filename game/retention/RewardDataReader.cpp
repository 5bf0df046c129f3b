/*
 * Turns parsed JSON into reward categories and cards, refusing the first thing that does not fit.
 * ReadCategories runs first: it checks each entry, looks skins up in the shop catalogue, and links
 * the useWhenFinished chains in a second pass. ReadCard then ties a card to one of those
 * categories by name. Both return false on a fault, with its place in where and the reason in
 * problem. Cards and chains hold plain pointers to the categories, which must outlive them.
 */
#include "game/retention/RewardDataReader.h"

#include <algorithm>
#include <cctype>

#include "game/config/JsonText.h"
#include "game/config/Localization.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/SkinPainter.h"

using json = nlohmann::json;

namespace {
std::string Lower(std::string s) {
    // tolower needs a value in the unsigned char range; a plain char can be negative for non-ASCII
    // bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// The skin kind of a reward type, or -1 for coins and -2 for an unknown type.
int KindOf(const std::string& rewardType) {
    // Case is ignored, so "balls" passes like "Balls"; the category keeps the spelling it was
    // written with.
    const std::string t = Lower(rewardType);
    if (t == "balls") return static_cast<int>(ItemType::Ball);
    if (t == "cups") return static_cast<int>(ItemType::Cup);
    if (t == "hands") return static_cast<int>(ItemType::Hand);
    if (t == "coins") return -1;
    return -2;
}
const Item* FindSkin(const std::string& id) {
    auto catalogue = ShopCatalogue::Current();
    if (!catalogue) return nullptr;
    // The result points to the catalogue's own item; ReadCategories takes what it needs from it
    // before moving to the next reward.
    for (const auto& skin : catalogue->Skins)
        if (skin->ID == id) return skin.get();
    return nullptr;
}
}  // namespace

namespace RewardDataReader {

const RewardCategoryModel* Find(const std::vector<std::unique_ptr<RewardCategoryModel>>& categories, const std::string& name) {
    // An exact match, case included, unlike reward types.
    for (const auto& c : categories)
        if (c->name == name) return c.get();
    return nullptr;
}

const RewardCategoryModel* FirstCoins(const std::vector<std::unique_ptr<RewardCategoryModel>>& categories) {
    // The first in file order wins, and null means no category pays coins. Lower is needed because
    // rewardType is stored as written.
    for (const auto& c : categories)
        if (Lower(c->rewardType) == "coins") return c.get();
    return nullptr;
}

bool ReadCategories(const json& list, std::vector<std::unique_ptr<RewardCategoryModel>>& out, std::string& where,
                    std::string& problem) {
    where = "categories";
    if (!list.is_array() || list.empty()) {
        problem = "must be a list of reward categories, not " + JsonText::Shown(list);
        return false;
    }
    // Kept index for index with out, so out must be empty on entry: chains[i] belongs to out[i].
    std::vector<std::string> chains;  // each category's useWhenFinished, resolved once all are read
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        where = "categories[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            problem = "must be an object with name, rewardType and rewards";
            return false;
        }
        // An unknown key is an error, so a misspelt useWhenFinished is reported instead of quietly
        // leaving the chain unlinked.
        for (const auto& [key, value] : c.items())
            if (key != "name" && key != "rewardType" && key != "rewards" && key != "useWhenFinished") {
                where += "." + key;
                problem = "is not a field of a category (name, rewardType, rewards, useWhenFinished)";
                return false;
            }
        auto category = std::make_unique<RewardCategoryModel>();
        if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty()) {
            where += ".name";
            problem = "must be a non-empty text";
            return false;
        }
        category->name = c["name"].get<std::string>();
        // Names must be unique: they begin the reward ids, and Find would only reach the first of
        // two.
        if (Find(out, category->name)) {
            where += ".name";
            problem = "\"" + category->name + "\" names an earlier category too";
            return false;
        }
        where = "categories[" + category->name + "]";
        if (!c.contains("rewardType") || !c["rewardType"].is_string() || KindOf(c["rewardType"].get<std::string>()) == -2) {
            where += ".rewardType";
            problem = "must be \"Balls\", \"Cups\", \"Hands\" or \"Coins\"";
            return false;
        }
        category->rewardType = c["rewardType"].get<std::string>();
        const int kind = KindOf(category->rewardType);
        // An empty list is refused here, so the empty reward of RewardCategoryModel::Get does not
        // arise for a category read by this function.
        if (!c.contains("rewards") || !c["rewards"].is_array() || c["rewards"].empty()) {
            where += ".rewards";
            problem = "must list at least one reward";
            return false;
        }
        const json& rewards = c["rewards"];
        for (size_t r = 0; r < rewards.size(); ++r) {
            const std::string at = where + ".rewards[" + std::to_string(r) + "]";
            const json& e = rewards[r];
            RewardModel reward;
            if (kind >= 0) {
                if (!e.is_object() || e.size() != 1 || !e.contains("skin") || !e["skin"].is_string()) {
                    where = at;
                    problem = "must be {\"skin\": ID}";
                    return false;
                }
                const std::string id = e["skin"].get<std::string>();
                const Item* item = FindSkin(id);
                if (!item) {
                    where = at + ".skin";
                    problem = "\"" + id + "\" is not a skin of the catalogue";
                    return false;
                }
                if (static_cast<int>(item->ItemType) != kind) {
                    where = at + ".skin";
                    problem = "\"" + id + "\" is a " + ItemTypeName(item->ItemType) + " skin, not one of " + category->rewardType;
                    return false;
                }
                reward.stringData = id;
                reward.text = item->Name;
                reward.icon = SkinPainter::SpriteFor(*item);
            } else {
                // The range is checked as long long, so a number too big for int is not cut down
                // before the test; past it, the value fits the int read below. 5.0 is refused too,
                // since it is not stored as an integer.
                if (!e.is_object() || e.size() != 1 || !e.contains("coins") || !e["coins"].is_number_integer() ||
                    e["coins"].get<long long>() < 1 || e["coins"].get<long long>() > 1000000) {
                    where = at;
                    problem = "must be {\"coins\": a whole number from 1 to 1000000}";
                    return false;
                }
                reward.intData = e["coins"].get<int>();
                reward.text = Localization::GetPlural("Rewards.Coins", reward.intData);
                reward.icon = "icon_coin";
            }
            category->rewards.push_back(std::move(reward));
        }
        std::string next;
        if (c.contains("useWhenFinished")) {
            if (!c["useWhenFinished"].is_string()) {
                where += ".useWhenFinished";
                problem = "must be the name of a category";
                return false;
            }
            next = c["useWhenFinished"].get<std::string>();
        }
        // Pushed even when no chain is named, to keep chains in step with out.
        chains.push_back(next);
        out.push_back(std::move(category));
    }
    // Linked only now, since a category may name one further down the list. It may also name
    // itself or an earlier one; RewardCategoryModel::Get still ends on such a loop.
    for (size_t i = 0; i < out.size(); ++i) {
        if (chains[i].empty()) continue;
        const RewardCategoryModel* next = Find(out, chains[i]);
        if (!next) {
            where = "categories[" + out[i]->name + "].useWhenFinished";
            problem = "\"" + chains[i] + "\" is not a category of the file";
            return false;
        }
        // This points to the object the unique_ptr owns, so it stays good when the vector itself
        // grows or is moved.
        out[i]->useWhenFinished = next;
    }
    where.clear();
    return true;
}

// where is added to here, not set, so the caller passes in the card's own place. On false, out may
// already have its cardType changed.
bool ReadCard(const json& card, const std::vector<std::unique_ptr<RewardCategoryModel>>& categories, CardModel& out,
              std::string& where, std::string& problem) {
    if (!card.is_object()) {
        problem = "must be an object with cardType and category";
        return false;
    }
    for (const auto& [key, value] : card.items())
        if (key != "cardType" && key != "category") {
            where += "." + key;
            problem = "is not a field of a card (cardType, category)";
            return false;
        }
    const std::string type = card.contains("cardType") && card["cardType"].is_string() ? card["cardType"].get<std::string>() : "";
    // Compared exactly, so "gold" is refused although reward types ignore case.
    if (type != "Blue" && type != "Gold") {
        where += ".cardType";
        problem = "must be \"Blue\" or \"Gold\"";
        return false;
    }
    out.cardType = type == "Gold" ? CardTypes::Gold : CardTypes::Blue;
    const std::string name = card.contains("category") && card["category"].is_string() ? card["category"].get<std::string>() : "";
    out.rewardCategoryType = Find(categories, name);
    if (!out.rewardCategoryType) {
        where += ".category";
        problem = "\"" + name + "\" is not a category of the file";
        return false;
    }
    return true;
}

}  // namespace RewardDataReader
