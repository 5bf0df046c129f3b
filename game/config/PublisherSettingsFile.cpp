/*
 * Applies a designer's JSON settings to the publisher settings and the configuration records in
 * one step, or refuses the whole text and leaves both as they were. Load reads the text and hands
 * it to LoadFromText, which works on private copies: a Records object for the records and a
 * PublisherSettings value for the top-level keys. Schema ties the names allowed in the JSON to
 * addresses inside that Records object, and SetField checks one value by kind and by the Ranges
 * table before writing it through such an address. Once all values are in, the records that were
 * named run their cross-field checks. Only then are both copies written back, so every refusal has
 * to come before that point.
 */
#include "game/config/PublisherSettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/Cohort.h"
#include "game/config/JsonText.h"
#include "game/config/RemoteConfigLoader.h"
#include "game/config/ValueRange.h"
#include "game/publishing/Tavlor.h"

using json = nlohmann::json;

namespace {

// A copy of every record; the file is applied to it, and it replaces the
// live records only when the whole file is good.
struct Records {
    // These initialisers run when a Records object is built and copy the live values of that
    // moment. A field the JSON does not mention therefore keeps its live value through Commit, and
    // a second load builds on the records left by the first.
    GeneralConfig General = RemoteConfigLoader::GeneralConfig;
    EndGameSpeedConfig EndGameSpeed = RemoteConfigLoader::EndGameSpeedConfig;
    InteractiveObstacleConfig InteractiveObstacle = RemoteConfigLoader::InteractiveObstacleConfig;
    PitStopConfig PitStop = RemoteConfigLoader::PitStopConfig;
    VeskoTestsConfig Vesko = RemoteConfigLoader::VeskoTests;
    PachinkoEndingConfig Pachinko = RemoteConfigLoader::PachinkoEndingConfig;
    BreakableMysteryPrize Mystery = RemoteConfigLoader::MysteryPrize;
    DrawerShopConfig DrawerShop = RemoteConfigLoader::DrawerShopConfig;
    BiggerLevelConfig BiggerLevel = RemoteConfigLoader::BiggerLevelConfig;
    CurrencyConfig Currency = RemoteConfigLoader::CurrencyConfig;
    BubbleRewardConfig BubbleReward = RemoteConfigLoader::BubbleRewardConfig;
    RestingBonusConfig RestingBonus = RemoteConfigLoader::RestingBonusConfig;
    PitstopBarConfig PitstopBar = RemoteConfigLoader::PitstopBarConfig;
    NativeAdsConfig NativeAds = RemoteConfigLoader::NativeAdsConfig;

    // Assigns whole records, changed or not. A record added to the members above needs its line
    // here too: without it the JSON would be accepted and logged as read, but its values would be
    // dropped with the copy.
    void Commit() const {
        RemoteConfigLoader::GeneralConfig = General;
        RemoteConfigLoader::EndGameSpeedConfig = EndGameSpeed;
        RemoteConfigLoader::InteractiveObstacleConfig = InteractiveObstacle;
        RemoteConfigLoader::PitStopConfig = PitStop;
        RemoteConfigLoader::VeskoTests = Vesko;
        RemoteConfigLoader::PachinkoEndingConfig = Pachinko;
        RemoteConfigLoader::MysteryPrize = Mystery;
        RemoteConfigLoader::DrawerShopConfig = DrawerShop;
        RemoteConfigLoader::BiggerLevelConfig = BiggerLevel;
        RemoteConfigLoader::CurrencyConfig = Currency;
        RemoteConfigLoader::BubbleRewardConfig = BubbleReward;
        RemoteConfigLoader::RestingBonusConfig = RestingBonus;
        RemoteConfigLoader::PitstopBarConfig = PitstopBar;
        RemoteConfigLoader::NativeAdsConfig = NativeAds;
    }
};

// One settable field of a record.
struct Field {
    // The kind decides how SetField reads the JSON value and which type it casts the target to.
    // IntList and PriceList both store a std::vector<int>; they differ in that a price list may
    // not be empty.
    enum class Kind { Bool, Int, Float, IntList, PriceList } kind;
    const char* name;
    // Untyped address of the member to write, not owned. It must point at the type that belongs to
    // the kind, since SetField casts it back without a check; the helpers B, I, F, L and P keep
    // the two in step.
    void* target;
};

// One group of fields as the JSON may name it. Pointers to the fields lead into a Records object,
// so a Record is usable only while that object lives and stays in place.
struct Record {
    // The name used for range lookups and in the message about an unknown field, even when the
    // JSON used the type name.
    const char* name;
    const char* typeName;  // also accepted where it differs from the member name
    std::vector<Field> fields;
    // The record's fields checked together, once the whole file is read: ""
    // when they agree. None for records whose fields stand alone.
    std::function<std::string()> check = {};
};

// The lambda holds a reference to the record, not a copy, so the check sees the values as they
// stand when it is called, after the JSON was applied. The record must outlive the returned
// function, and its type must have a CheckFields method returning text.
template <class R>
std::function<std::string()> Checks(const R& record) {
    return [&record] { return record.CheckFields(); };
}

// Each of these helpers takes a typed reference, so a member of the wrong type fails to compile
// instead of being written through a bad cast later.
Field B(const char* n, bool& v) { return {Field::Kind::Bool, n, &v}; }
Field I(const char* n, int& v) { return {Field::Kind::Int, n, &v}; }
Field F(const char* n, float& v) { return {Field::Kind::Float, n, &v}; }
Field L(const char* n, std::vector<int>& v) { return {Field::Kind::IntList, n, &v}; }
Field P(const char* n, std::vector<int>& v) { return {Field::Kind::PriceList, n, &v}; }

// Builds the table of everything the JSON may set under "records". A new number or list field
// needs two entries, one here and one in Ranges under the same name; without a range SetField
// refuses every value for it. A new bool needs only the entry here.
std::vector<Record> Schema(Records& r) {
    // References, not copies: the helpers below take addresses through these names, and those
    // addresses must lie in the caller's object rather than in this function's locals.
    auto& g = r.General;
    auto& e = r.EndGameSpeed;
    auto& io = r.InteractiveObstacle;
    auto& ps = r.PitStop;
    auto& v = r.Vesko;
    auto& pe = r.Pachinko;
    auto& m = r.Mystery;
    auto& d = r.DrawerShop;
    auto& c = r.Currency;
    auto& br = r.BubbleReward;
    auto& rb = r.RestingBonus;
    auto& pb = r.PitstopBar;
    auto& na = r.NativeAds;
    // The strings are the spellings the JSON must use, compared exactly, so changing one breaks
    // existing settings files. A row without a Checks entry keeps an empty std::function, which
    // tests as false and is skipped by LoadFromText.
    return {
        {"GeneralConfig", "GeneralConfig",
         {B("TimedFS", g.TimedFS), F("FSDuration", g.FSDuration), B("UseLevelAsSeed", g.UseLevelAsSeed),
          L("levelsToSkip", g.levelsToSkip), I("SkipAmount", g.SkipAmount), I("FirstStarScore", g.FirstStarScore),
          I("SecondStarStore", g.SecondStarStore), I("ThirdStarScore", g.ThirdStarScore),
          B("IsDailyRewardsEnabled", g.IsDailyRewardsEnabled), B("IsPickupEventsEnabled", g.IsPickupEventsEnabled),
          B("IsLoadingScreenEnabled", g.IsLoadingScreenEnabled),
          B("IsCurrencyBonusLevelEnabled", g.IsCurrencyBonusLevelEnabled),
          B("IsCurrencyBonusLevelV2Enabled", g.IsCurrencyBonusLevelV2Enabled),
          B("IsLocalNotificationsEnabled", g.IsLocalNotificationsEnabled),
          B("IsSkinUnlockedPromptEnabled", g.IsSkinUnlockedPromptEnabled), B("IsFreeGiftEnabled", g.IsFreeGiftEnabled),
          B("IsCrossPromoEnabled", g.IsCrossPromoEnabled), I("PickupEventsSpawnRate", g.PickupEventsSpawnRate)},
         Checks(g)},
        {"EndGameSpeedConfig", "EndGameSpeedConfig",
         {F("CutOffTime", e.CutOffTime), F("SpeedUp", e.SpeedUp), F("MaxSpeed", e.MaxSpeed),
          F("SkipStepRate", e.SkipStepRate), F("ReduceMultipliersTimer", e.ReduceMultipliersTimer),
          B("UseSlopedEnding", e.UseSlopedEnding)}},
        {"InteractiveObstacleConfig", "InteractiveObstacleConfig",
         {B("IsEnabled", io.IsEnabled), B("UseFS", io.UseFS), F("MovableRatio", io.MovableRatio),
          I("MaxNumberDeletable", io.MaxNumberDeletable), B("UseAdForMovable", io.UseAdForMovable),
          B("UseAdForDeletable", io.UseAdForDeletable), B("OneAdToUnlockAll", io.OneAdToUnlockAll)},
         Checks(io)},
        {"PitStopConfig", "PitStopConfig",
         {B("Enabled", ps.Enabled), B("ShowOnFirst", ps.ShowOnFirst), B("ShowOnSecond", ps.ShowOnSecond),
          B("UseFS", ps.UseFS), B("UseRV", ps.UseRV), I("MultiplierValue", ps.MultiplierValue),
          I("StarAmount", ps.StarAmount), B("Free", ps.Free)}},
        {"VeskoTests", "VeskoTestsConfig",
         {B("ActivateVersion1_6", v.ActivateVersion1_6), B("NoHand", v.NoHand), B("Balancing", v.Balancing),
          B("LeaderboardBalancing", v.LeaderboardBalancing), B("BonusLevelProgression", v.BonusLevelProgression),
          B("ZoningTheme", v.ZoningTheme), B("ShopObstacle", v.ShopObstacle), B("ShopPercent", v.ShopPercent),
          B("SpecialShape", v.SpecialShape), B("StrongMultiplierLevels", v.StrongMultiplierLevels),
          B("FeverEnding", v.FeverEnding), B("AmbientSounds", v.AmbientSounds), B("ColorBalls", v.ColorBalls),
          B("ShowCrossPromo", v.ShowCrossPromo), B("DeviceQuality", v.DeviceQuality),
          B("FixedMultiplier", v.FixedMultiplier), B("LimitedReleaseRate", v.LimitedReleaseRate),
          B("BetterVisuals", v.BetterVisuals), B("MysyteryBoxes", v.MysyteryBoxes)}},
        {"PachinkoEndingConfig", "PachinkoEndingConfig",
         {B("UsePachinkoEnding", pe.UsePachinkoEnding), B("RemoveObstacles", pe.RemoveObstacles),
          B("ShowFSBeforeEnd", pe.ShowFSBeforeEnd)}},
        {"MysteryPrize", "BreakableMysteryPrize",
         {B("Enabled", m.Enabled), F("ShowChance", m.ShowChance), F("ItemChance", m.ItemChance),
          F("StarChance", m.StarChance), B("UseRV", m.UseRV), B("UseFS", m.UseFS)},
         Checks(m)},
        {"DrawerShopConfig", "DrawerShopConfig",
         {P("CupPrices", d.CupPrices), P("BallPrices", d.BallPrices), P("HandPrices", d.HandPrices),
          B("Enabled", d.Enabled), B("ShowProgression", d.ShowProgression), B("HandSkinsEnabled", d.HandSkinsEnabled),
          B("NewItemsEnabled", d.NewItemsEnabled)},
         Checks(d)},
        {"BiggerLevelConfig", "BiggerLevelConfig", {B("IsEnabled", r.BiggerLevel.IsEnabled)}},
        {"CurrencyConfig", "CurrencyConfig", {B("IsEnabled", c.IsEnabled), P("CupPrices", c.CupPrices)}, Checks(c)},
        {"BubbleRewardConfig", "BubbleRewardConfig",
         {B("IsEnabled", br.IsEnabled), I("FirstTimeAppearLevel", br.FirstTimeAppearLevel),
          I("AppearLevelInterval", br.AppearLevelInterval)}},
        {"RestingBonusConfig", "RestingBonusConfig",
         {B("IsEnabled", rb.IsEnabled), I("MinHours", rb.MinHours), I("MaxHours", rb.MaxHours),
          I("MinBalls", rb.MinBalls), I("MaxBalls", rb.MaxBalls)},
         Checks(rb)},
        {"PitstopBarConfig", "PitstopBarConfig",
         {B("IsEnabled", pb.IsEnabled), B("IsStar", pb.IsStar), I("FirstLevel", pb.FirstLevel),
          I("LevelInterval", pb.LevelInterval), I("BallMultiplier", pb.BallMultiplier)}},
        {"NativeAdsConfig", "NativeAdsConfig",
         {B("ReplaceXPromo", na.ReplaceXPromo), B("InactivityAd", na.InactivityAd),
          F("SecondsBeforeInactivity", na.SecondsBeforeInactivity)}},
    };
}

using JsonText::IsWholeNumber;
using JsonText::Shown;

}  // namespace

// The range of every number a record of the file may set, as "Record.Field"
// ("Record.List[]" for each entry of a list). Rates are above zero and counts
// stay where a level still plays and ends: an end-game skip rate of 1e-30
// would overflow the score, a serving pace of 1e30 would serve nothing.
const std::vector<ValueRange>& PublisherSettingsFile::Ranges() {
    // Built on the first call and kept for the life of the process, so pointers that Find returns
    // into it stay valid. Each key starts with the record's member name, such as
    // "MysteryPrize.ShowChance", never with its type name. The bounds of whole-number rows must
    // fit an int, because SetField converts to int after the range test.
    static const std::vector<ValueRange> table = {
        {"GeneralConfig.FSDuration", 0, 60, false, "seconds of the timed wait"},
        {"GeneralConfig.levelsToSkip[]", 1, 100000, true, "a level number"},
        {"GeneralConfig.SkipAmount", 0, 100000, true, "levels skipped"},
        {"GeneralConfig.FirstStarScore", 1, 1000000, true, "balls for the first star"},
        {"GeneralConfig.SecondStarStore", 1, 1000000, true, "balls for the second star"},
        {"GeneralConfig.ThirdStarScore", 1, 1000000, true, "balls for the third star"},
        {"GeneralConfig.PickupEventsSpawnRate", -1, 1000, true, "collectibles on levels that are multiples of it; 0 none, -1 every level"},
        {"EndGameSpeedConfig.CutOffTime", 1, 600, false, "seconds of pouring before the cup empties", -1},
        {"EndGameSpeedConfig.SpeedUp", 0.1, 2, false, "factor on the pour interval", -1},
        {"EndGameSpeedConfig.MaxSpeed", 0.01, 1, false, "least seconds between two poured balls", -1},
        {"EndGameSpeedConfig.SkipStepRate", 0.05, 60, false, "seconds for each extra ball of a pour", -1},
        {"EndGameSpeedConfig.ReduceMultipliersTimer", 1, 600, false, "seconds before gates weaken", -1},
        {"InteractiveObstacleConfig.MovableRatio", 0, 1, false, "odds"},
        {"InteractiveObstacleConfig.MaxNumberDeletable", 0, 100, true, "obstacles a player may delete"},
        {"PitStopConfig.MultiplierValue", 1, 100, true, "the pit-stop gate's number"},
        {"PitStopConfig.StarAmount", 0, 100, true, "stars of each collectible"},
        {"MysteryPrize.ShowChance", 0, 1, false, "odds"},
        {"MysteryPrize.ItemChance", 0, 100000, false, "weight of a skin prize"},
        {"MysteryPrize.StarChance", 0, 100000, false, "weight of a star prize"},
        {"DrawerShopConfig.CupPrices[]", 0, 1000000, true, "a price"},
        {"DrawerShopConfig.BallPrices[]", 0, 1000000, true, "a price"},
        {"DrawerShopConfig.HandPrices[]", 0, 1000000, true, "a price"},
        {"CurrencyConfig.CupPrices[]", 0, 1000000, true, "a price"},
        {"BubbleRewardConfig.FirstTimeAppearLevel", 1, 100000, true, "a level number"},
        {"BubbleRewardConfig.AppearLevelInterval", 1, 1000, true, "levels between two bubbles"},
        {"RestingBonusConfig.MinHours", 0, 720, true, "hours away"},
        {"RestingBonusConfig.MaxHours", 0, 720, true, "hours away"},
        {"RestingBonusConfig.MinBalls", 0, 1000, true, "bonus balls"},
        {"RestingBonusConfig.MaxBalls", 0, 1000, true, "bonus balls"},
        {"PitstopBarConfig.FirstLevel", 1, 100000, true, "a level number"},
        {"PitstopBarConfig.LevelInterval", 1, 1000, true, "levels between two bars"},
        {"PitstopBarConfig.BallMultiplier", 1, 100, true, "the bar gate's number"},
        {"NativeAdsConfig.SecondsBeforeInactivity", 1, 3600, false, "seconds"},
        // Top-level keys, outside the records.
        {"testAdSeconds", 0.5, 10, false, "real seconds a test advert shows"},
        {"testAdPacingSeconds", 0, 3600, false, "real seconds between two paced test interstitials"},
    };
    return table;
}

namespace {

// Sets one field from the file; the problem as text when the value does not fit.
std::string SetField(const Field& field, const json& value, const std::string& recordName) {
    // Stays null for a bool, which has no range. For the other kinds the lookup below either fills
    // it or ends the call, so the cases of the switch use it without testing it again.
    const ValueRange* range = nullptr;
    if (field.kind != Field::Kind::Bool) {
        std::string key = recordName + "." + field.name;
        // Lists are looked up by entry: CupPrices of DrawerShopConfig becomes
        // "DrawerShopConfig.CupPrices[]", and that one range is applied to each price.
        if (field.kind == Field::Kind::IntList || field.kind == Field::Kind::PriceList) key += "[]";
        range = ValueRange::Find(PublisherSettingsFile::Ranges(), key);
        // A numeric field without a row in Ranges is refused instead of being accepted unchecked,
        // so a forgotten row shows up the first time a settings file uses the field.
        if (!range) return "has no documented range";
    }
    switch (field.kind) {
        case Field::Kind::Bool:
            // The type is tested strictly: 1 or "true" in quotes is refused. The test also has to
            // come first because get<bool> throws on another type.
            if (!value.is_boolean()) return "must be true or false, not " + Shown(value);
            *static_cast<bool*>(field.target) = value.get<bool>();
            return {};
        case Field::Kind::Int:
            if (!IsWholeNumber(value)) return "must be a whole number, not " + Shown(value);
            // The range comes before get<int>, which converts without an overflow check; a number
            // too large for an int would otherwise be stored as a different one.
            if (std::string p = range->Problem(value); !p.empty()) return p;
            *static_cast<int*>(field.target) = value.get<int>();
            return {};
        case Field::Kind::Float:
            // Whole numbers are welcome here as well: 2 for a float field is stored as 2.0.
            if (!value.is_number()) return "must be a number, not " + Shown(value);
            if (std::string p = range->Problem(value); !p.empty()) return p;
            *static_cast<float*>(field.target) = value.get<float>();
            return {};
        case Field::Kind::IntList:
        case Field::Kind::PriceList: {
            if (!value.is_array()) return "must be a list of whole numbers, not " + Shown(value);
            // An IntList may be empty, so levelsToSkip can be set to [] to skip no listed level.
            // For prices the same value ends here.
            if (field.kind == Field::Kind::PriceList && value.empty()) return "must list at least one price";
            if (value.size() > 1000) return "must list at most 1000 entries, not " + std::to_string(value.size());
            // Entries are gathered in a local list and moved to the target after the last one
            // passes. The list replaces the old one as a whole; nothing is appended to the
            // existing entries.
            std::vector<int> list;
            for (size_t i = 0; i < value.size(); ++i) {
                if (!IsWholeNumber(value[i]))
                    return "[" + std::to_string(i) + "] must be a whole number, not " + Shown(value[i]);
                // The index in front tells the caller which entry failed. For levelsToSkip given
                // as [3, 0], entry 0 passes, and entry 1 is below the lower bound of 1, so the
                // text starts with "[1] ".
                if (std::string p = range->Problem(value[i]); !p.empty()) return "[" + std::to_string(i) + "] " + p;
                list.push_back(value[i].get<int>());
            }
            *static_cast<std::vector<int>*>(field.target) = std::move(list);
            return {};
        }
    }
    // Reached only when the kind matches no case above. A newly added kind without its own case
    // would end here and refuse the file.
    return "has an unknown type";
}

}  // namespace

// Handles only the reading itself; a file that cannot be read gets the same message frame that
// LoadFromText uses, so callers see one format for either failure.
bool PublisherSettingsFile::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!JsonText::ReadFile(path, text, why)) {
        error = "Publisher settings \"" + path + "\": " + why + "; the game runs on the defaults";
        return false;
    }
    return LoadFromText(text, path, error);
}

// On success the error text is left untouched, not cleared, so callers should look at it only
// after a false result. An empty object {} is accepted and writes the current values back
// unchanged.
bool PublisherSettingsFile::LoadFromText(const std::string& text, const std::string& path, std::string& error) {
    // Sets the message and returns false, so that each "return fail(...)" both reports and leaves.
    // Leaving is enough to undo everything, because until the end only local copies have been
    // changed.
    auto fail = [&](const std::string& what) {
        error = "Publisher settings \"" + path + "\": " + what + "; the game runs on the defaults";
        return false;
    };

    json root;
    std::string why;
    // Drops the first three characters of the reason so that it reads on after the colon of the
    // message. Parse must therefore give at least three characters on failure; substr throws
    // std::out_of_range on a shorter text.
    if (!JsonText::Parse(text, root, why)) return fail(why.substr(3));  // "not valid JSON: ..."
    if (!root.is_object()) return fail("the file must hold one JSON object, not " + Shown(root));

    // Starts from the current settings, so top-level keys that are absent keep their present
    // values.
    PublisherSettings settings = Tavlor::Settings();
    Records records;
    // The schema points into the Records object declared just before it. That object must not be
    // moved, copied over to another variable or destroyed while the schema is in use.
    std::vector<Record> schema = Schema(records);
    std::vector<std::string> named;  // the records the file sets, as it names them

    // nlohmann::json keeps object keys sorted, so this walks them by name and not in the order
    // written. With several mistakes in one file, the message is about the first one in that
    // sorted order.
    for (const auto& [key, value] : root.items()) {
        if (key == "cohort") {
            if (!value.is_string()) return fail("cohort must be a text, not " + Shown(value));
            // Any text is taken, including an empty one. A name the game does not know is no
            // reason to refuse the file; it only leads to a warning after the settings are
            // applied.
            settings.PlayerCohort = value.get<std::string>();
        } else if (key == "isChinaApp") {
            if (!value.is_boolean()) return fail("isChinaApp must be true or false, not " + Shown(value));
            // The key and the setting have opposite senses: "isChinaApp": true stores false in
            // IsGlobalApp.
            settings.IsGlobalApp = !value.get<bool>();
        } else if (key == "testAds") {
            if (!value.is_boolean()) return fail("testAds must be true or false, not " + Shown(value));
            settings.TestAds = value.get<bool>();
        } else if (key == "testAdSeconds" || key == "testAdPacingSeconds") {
            if (!value.is_number()) return fail(key + " must be a number, not " + Shown(value));
            // The result of Find is used without a null test, so both keys must keep their rows in
            // Ranges. As an example, 0.2 for testAdSeconds lies below its lower bound of 0.5 and
            // refuses the file, while testAdPacingSeconds accepts 0.2.
            if (std::string p = ValueRange::Find(Ranges(), key)->Problem(value); !p.empty()) return fail(key + " " + p);
            (key == "testAdSeconds" ? settings.TestAdSeconds : settings.TestAdPacingSeconds) = value.get<float>();
        } else if (key == "records") {
            if (!value.is_object()) return fail("records must be an object of records, not " + Shown(value));
            // A record written under both of its names is applied twice, in sorted key order, and
            // the later one wins field by field. BreakableMysteryPrize comes before MysteryPrize,
            // so a ShowChance given in both ends with the value under MysteryPrize.
            for (const auto& [recordName, fields] : value.items()) {
                const Record* record = nullptr;
                if (std::find(named.begin(), named.end(), recordName) == named.end()) named.push_back(recordName);
                for (const Record& r : schema)
                    if (recordName == r.name || recordName == r.typeName) record = &r;
                // The message repeats the name as the JSON spells it, so the designer can search
                // for it.
                if (!record) return fail("records." + recordName + " is not a configuration record");
                if (!fields.is_object())
                    return fail("records." + recordName + " must be an object of fields, not " + Shown(fields));
                for (const auto& [fieldName, fieldValue] : fields.items()) {
                    const Field* field = nullptr;
                    for (const Field& f : record->fields)
                        if (fieldName == f.name) field = &f;
                    // Built from the JSON's own spelling for messages, while SetField below gets
                    // the member name, because the keys of Ranges use that one.
                    std::string where = "records." + recordName + "." + fieldName;
                    if (!field) return fail(where + " is not a field of " + record->name);
                    std::string problem = SetField(*field, fieldValue, record->name);
                    // A problem with a list entry begins with its index and is joined without a
                    // space, giving "records.DrawerShopConfig.CupPrices[2] must be a whole
                    // number". Other problems get a space first.
                    if (!problem.empty()) return fail(where + (problem[0] == '[' ? "" : " ") + problem);
                }
            }
        } else {
            return fail("unknown key \"" + key + "\" (the keys are cohort, isChinaApp, testAds, testAdSeconds, testAdPacingSeconds and records)");
        }
    }

    // Fields that must agree are checked once all of them are read, so their
    // order in the file does not matter.
    for (const std::string& recordName : named)
        for (const Record& r : schema)
            if ((recordName == r.name || recordName == r.typeName) && r.check) {
                // Checks the record as it would go live, with unset fields at their current
                // values. With MaxHours at 24, a file that sets only MinHours to 30 passes the
                // range 0 to 720 but fails here, since MinHours must be below MaxHours. A record
                // named in both spellings is simply checked twice.
                std::string problem = r.check();
                if (!problem.empty()) return fail("records." + recordName + ": " + problem);
            }

    // From here on shared state changes, and there is no way back. A new check that can refuse the
    // file belongs above this line, or the game would keep half of a refused file.
    Tavlor::SetSettings(settings);
    records.Commit();
    Debug::Log("Publisher settings read from \"" + path + "\": cohort \"" + settings.PlayerCohort + "\"" +
               (settings.IsGlobalApp ? "" : ", China build") +
               (settings.TestAds ? Format(", test adverts of {0} s", settings.TestAdSeconds) : ""));
    // An empty cohort means none was chosen and needs no warning. Other names are compared
    // exactly, including upper and lower case, and the setting stays in force even when no name
    // matches.
    if (!settings.PlayerCohort.empty()) {
        bool known = false;
        for (const char* name : Cohort::All()) known = known || settings.PlayerCohort == name;
        if (!known)
            Debug::LogWarning("Publisher settings \"" + path + "\": cohort \"" + settings.PlayerCohort +
                              "\" is none of the game's AB_ cohorts; only objects set to that name will react");
    }
    return true;
}
