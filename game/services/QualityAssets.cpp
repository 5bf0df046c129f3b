/*
 * Turns the text of quality.json into a QualityAssets object, or throws at the first problem.
 * Parse checks the top level, reads the tiers, then resolves each platform's tier names to
 * pointers into that list, and last reads the device table; the tiers must come first because the
 * names are looked up among them. Reader does the field checks and builds the error messages,
 * taking number limits from one table. Shared() and its companions all go through a single
 * process-wide cache, while Load and Parse return separate objects owned by the caller.
 */
#include "game/services/QualityAssets.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"
#include "game/config/SharedAsset.h"
#include "game/config/ValueRange.h"

using nlohmann::json;

// The range of every number of quality.json. A tier must serve balls at a
// pace the eye can follow, hold enough balls that a level can be won, and
// keep balls small enough for the cups and gates.
const std::vector<ValueRange>& QualityAssets::Ranges() {
    // Rows are found by field name. The flag is true for fields read with Int and false for those
    // read with Float; keep the two in step when adding a number. Being static, the table outlives
    // the references RangeOf returns.
    static const std::vector<ValueRange> table = {
        {"NbBallPerCron", 1, 100, true, "balls served at each tick"},
        {"CronFrequency", 0.01, 1, false, "seconds between two ticks"},
        {"NbBallMax", 20, 2000, true, "balls alive at once"},
        {"BallRadius", 0.1, 1.5, false, "a ball's size on this tier"},
        {"NbBallBucketThreshold", 0, 2000, true, "balls a cup holds before it thins collisions"},
        {"HapticMaxFrequency", 0, 10, false, "least seconds between two buzzes"},
        {"IsHapticActiveByDefault", 0, 1, true, "0 or 1"},
        {"minMemory", 0, 1048576, true, "MB of memory a device tier needs"},
        {"minCpuCount", 0, 256, true, "cores a device tier needs"},
    };
    return table;
}

namespace {

const ValueRange& RangeOf(const char* field) {
    const ValueRange* r = ValueRange::Find(QualityAssets::Ranges(), field);
    // A logic_error, unlike the runtime_error used for bad files: a number read in code without a
    // row in the table is a programming mistake, and no edit of the file can cure it.
    if (!r) throw std::logic_error(std::string("quality.json: ") + field + " has no documented range");
    return *r;
}

// Reads the fields of one file and turns the first problem into one message
// "<file>: <record>: <field>: <problem>".
struct Reader {
    std::string file;

    // Does not return, so callers can use a value straight after their check. An empty field is
    // left out of the message: a tier that is not an object gives "quality.json: QualityConfig[1]:
    // must be an object".
    [[noreturn]] void Fail(const std::string& record, const std::string& field, const std::string& problem) const {
        std::string msg = file + ": " + record;
        if (!field.empty()) msg += ": " + field;
        msg += ": " + problem;
        throw std::runtime_error(msg);
    }

    // Returns a reference into the parsed document, as Array and Field do, so the root must
    // outlive every use of the result.
    const json& Object(const json& parent, const std::string& record, const char* field) const {
        auto it = parent.find(field);
        if (it == parent.end()) Fail(record, field, "missing");
        if (!it->is_object()) Fail(record, field, "must be an object");
        return *it;
    }
    const json& Array(const json& parent, const std::string& record, const char* field) const {
        auto it = parent.find(field);
        if (it == parent.end()) Fail(record, field, "missing");
        if (!it->is_array()) Fail(record, field, "must be a list");
        return *it;
    }
    const json& Field(const json& obj, const std::string& record, const char* field) const {
        auto it = obj.find(field);
        if (it == obj.end()) Fail(record, field, "missing");
        return *it;
    }
    int Int(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        // The range check runs on the raw JSON value before conversion, so get<int> is not reached
        // with a value the table refuses.
        std::string problem = RangeOf(field).Problem(v);
        if (!problem.empty()) Fail(record, field, problem);
        return v.get<int>();
    }
    float Float(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        std::string problem = RangeOf(field).Problem(v);
        if (!problem.empty()) Fail(record, field, problem);
        return v.get<float>();
    }
    bool Bool(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        if (!v.is_boolean()) Fail(record, field, "must be true or false (is " + JsonText::Shown(v) + ")");
        return v.get<bool>();
    }
    std::string String(const json& obj, const std::string& record, const char* field) const {
        const json& v = Field(obj, record, field);
        if (!v.is_string()) Fail(record, field, "must be a text (is " + JsonText::Shown(v) + ")");
        return v.get<std::string>();
    }
    // A misspelt field would otherwise be silently ignored.
    void OnlyKnown(const json& obj, const std::string& record, std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            // The comparison is by text and case-sensitive: "ballRadius" is not accepted for
            // "BallRadius".
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fail(record, it.key(), "unknown field");
        }
    }
};

void ReadTier(const Reader& r, const json& j, const std::string& record, QualityConfig& q) {
    // Must come before OnlyKnown, which asks each entry for its key; the JSON library throws its
    // own exception when that is done on a list.
    if (!j.is_object()) r.Fail(record, "", "must be an object");
    // Checked before any field is read, so a misspelt "BalRadius" is reported as an unknown field
    // and not as a missing BallRadius.
    r.OnlyKnown(j, record,
                {"name", "NbBallPerCron", "CronFrequency", "NbBallMax", "BallRadius", "IsBallShrinkerActive",
                 "NbBallBucketThreshold", "ReduceBallCollisionWhenBucketBreaks", "HasHorizontalFinalBallBucket",
                 "AllowMultiplierInBall", "HapticMaxFrequency", "IsHapticActiveByDefault"});
    // The name is read first, under the list index, because later messages use it:
    // "QualityConfig[1]: name: missing", but then QualityConfig "Quality_High": BallRadius:
    // missing.
    q.name = r.String(j, record, "name");
    std::string rec = "QualityConfig \"" + q.name + "\"";
    if (q.name.empty()) r.Fail(record, "name", "must not be empty");
    q.NbBallPerCron = r.Int(j, rec, "NbBallPerCron");
    q.CronFrequency = r.Float(j, rec, "CronFrequency");
    q.NbBallMax = r.Int(j, rec, "NbBallMax");
    q.BallRadius = r.Float(j, rec, "BallRadius");
    q.IsBallShrinkerActive = r.Bool(j, rec, "IsBallShrinkerActive");
    q.NbBallBucketThreshold = r.Int(j, rec, "NbBallBucketThreshold");
    q.ReduceBallCollisionWhenBucketBreaks = r.Bool(j, rec, "ReduceBallCollisionWhenBucketBreaks");
    q.HasHorizontalFinalBallBucket = r.Bool(j, rec, "HasHorizontalFinalBallBucket");
    q.AllowMultiplierInBall = r.Bool(j, rec, "AllowMultiplierInBall");
    q.HapticMaxFrequency = r.Float(j, rec, "HapticMaxFrequency");
    q.IsHapticActiveByDefault = r.Int(j, rec, "IsHapticActiveByDefault");

    // Values the game cannot run with: no balls at all, a serving tick that
    // never comes or never serves, balls of no size, a negative bound.
    auto show = [](auto v) { std::ostringstream os; os << v; return os.str(); };
    // A second, looser guard behind the range table: NbBallMax is 20 to 2000 there and merely
    // above 0 here. If a range is widened, a tier that cannot run is still refused.
    if (q.NbBallMax <= 0) r.Fail(rec, "NbBallMax", "must be above 0 (is " + show(q.NbBallMax) + ")");
    // Written as a negated comparison so that a NaN, which fails every comparison, is refused too.
    if (!(q.CronFrequency > 0.f)) r.Fail(rec, "CronFrequency", "must be above 0 (is " + show(q.CronFrequency) + ")");
    if (q.NbBallPerCron <= 0) r.Fail(rec, "NbBallPerCron", "must be above 0 (is " + show(q.NbBallPerCron) + ")");
    if (!(q.BallRadius > 0.f)) r.Fail(rec, "BallRadius", "must be above 0 (is " + show(q.BallRadius) + ")");
    if (q.NbBallBucketThreshold < 0)
        r.Fail(rec, "NbBallBucketThreshold", "must not be below 0 (is " + show(q.NbBallBucketThreshold) + ")");
    if (q.HapticMaxFrequency < 0.f)
        r.Fail(rec, "HapticMaxFrequency", "must not be below 0 (is " + show(q.HapticMaxFrequency) + ")");
    if (q.IsHapticActiveByDefault != 0 && q.IsHapticActiveByDefault != 1)
        r.Fail(rec, "IsHapticActiveByDefault", "must be 0 or 1 (is " + show(q.IsHapticActiveByDefault) + ")");
}

// Fills one platform's three slots, all of them required. The field name serves both as the key to
// look up and as the record name in messages.
void ReadOs(const Reader& r, const json& root, const char* field, const QualityAssets& assets, OsQualityConfig& os) {
    const json& j = r.Object(root, field, field);
    r.OnlyKnown(j, field, {"m_Quality_Low", "m_Quality_Mid", "m_Quality_High"});
    auto tier = [&](const char* slot) {
        std::string name = r.String(j, field, slot);
        // The slot keeps a pointer to a tier owned by assets, so it is valid only as long as that
        // object lives. Two slots may name the same tier.
        const QualityConfig* q = assets.FindTier(name);
        if (!q) r.Fail(field, slot, "no QualityConfig is named \"" + name + "\"");
        return q;
    };
    os.m_Quality_Low = tier("m_Quality_Low");
    os.m_Quality_Mid = tier("m_Quality_Mid");
    os.m_Quality_High = tier("m_Quality_High");
}

// Appends one row per list entry. An empty list is accepted, and classification then gives
// VERY_LOW for every device. File order does not affect the result, since the classifier sorts the
// rows by level itself.
void ReadDeviceTable(const Reader& r, const json& root, DeviceQualityConfig& out) {
    const json& dev = r.Object(root, "DeviceQualityConfig", "DeviceQualityConfig");
    r.OnlyKnown(dev, "DeviceQualityConfig", {"androidLevels"});
    const json& rows = r.Array(dev, "DeviceQualityConfig", "androidLevels");
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string rec = "DeviceQualityConfig.androidLevels[" + std::to_string(i) + "]";
        const json& row = rows[i];
        if (!row.is_object()) r.Fail(rec, "", "must be an object");
        r.OnlyKnown(row, rec, {"level", "gpuModels", "minMemory", "minCpuCount"});
        QualitySetting s;
        std::string level = r.String(row, rec, "level");
        // The level is a text matched against the four names; any other spelling ends the load
        // with the accepted names in the message.
        auto parsed = ParseQualityLevel(level);
        if (!parsed) r.Fail(rec, "level", "must be VERY_LOW, LOW, MEDIUM or HIGH (is \"" + level + "\")");
        s.level = *parsed;
        // Optional: without it, a row is judged by its two minimums alone. If the key is present
        // it must be a list, so null is refused; an empty list is accepted and matches no GPU.
        if (row.contains("gpuModels")) {
            const json& g = r.Array(row, rec, "gpuModels");
            std::vector<std::string> names;
            for (const json& n : g) {
                // An empty name would match a device whose GPU is unknown, because that is
                // reported as "", and would decide its level at once.
                if (!n.is_string() || n.get<std::string>().empty())
                    r.Fail(rec, "gpuModels", "every entry must be a non-empty text (one is " + JsonText::Shown(n) + ")");
                names.push_back(n.get<std::string>());
            }
            s.gpuModels = std::move(names);
        }
        // Both minimums are required, even in a row that names GPUs. A row with 0 and 0 is met by
        // every device, so it sets a floor for the result.
        s.minMemory = r.Int(row, rec, "minMemory");
        s.minCpuCount = r.Int(row, rec, "minCpuCount");
        if (s.minMemory < 0) r.Fail(rec, "minMemory", "must not be below 0");
        if (s.minCpuCount < 0) r.Fail(rec, "minCpuCount", "must not be below 0");
        out.androidLevels.push_back(std::move(s));
    }
}


}  // namespace

// Exact match by linear search; null when no tier has the name. The pointer stays owned by this
// object.
const QualityConfig* QualityAssets::FindTier(const std::string& name) const {
    for (auto& t : tiers)
        if (t->name == name) return t.get();
    return nullptr;
}

// All or nothing: on any throw the half-filled object is freed and the caller gets none of it. The
// label is only put into messages and is not opened as a file.
std::unique_ptr<QualityAssets> QualityAssets::Parse(const std::string& text, const std::string& fileLabel) {
    Reader r{fileLabel};
    json root;
    std::string why;
    if (!JsonText::Parse(text, root, why)) throw std::runtime_error(fileLabel + ": " + why);
    if (!root.is_object()) throw std::runtime_error(fileLabel + ": the file must hold one JSON object");
    // Only the four top-level keys are allowed, so a note or spare section added to the file stops
    // it from loading.
    r.OnlyKnown(root, "file", {"QualityConfig", "m_AndroidConfig", "m_IOSConfig", "DeviceQualityConfig"});

    auto assets = std::make_unique<QualityAssets>();
    const json& tiers = r.Array(root, "file", "QualityConfig");
    if (tiers.empty()) r.Fail("file", "QualityConfig", "the list of tiers is empty");
    std::set<std::string> names;
    for (size_t i = 0; i < tiers.size(); ++i) {
        // Each tier has its own heap object, so its address does not change when the list grows or
        // the pointer is moved into it.
        auto q = std::make_unique<QualityConfig>();
        ReadTier(r, tiers[i], "QualityConfig[" + std::to_string(i) + "]", *q);
        // Names are the only link from platform slots to tiers, so a repeat would leave the later
        // tier out of reach. The error uses the index because the name fits two records:
        // "Quality_Low" at 0 and 2 is reported at QualityConfig[2].
        if (!names.insert(q->name).second)
            r.Fail("QualityConfig[" + std::to_string(i) + "]", "name", "\"" + q->name + "\" is used twice");
        assets->tiers.push_back(std::move(q));
    }
    // From here on the tier list is complete and unchanged, as the lookups in ReadOs need.
    ReadOs(r, root, "m_AndroidConfig", *assets, assets->m_AndroidConfig);
    ReadOs(r, root, "m_IOSConfig", *assets, assets->m_IOSConfig);
    ReadDeviceTable(r, root, assets->deviceQualityConfig);
    return assets;
}

// Reads the file anew at each call and does not touch the shared cache. The path becomes the label
// in front of each error.
std::unique_ptr<QualityAssets> QualityAssets::Load(const std::string& path) {
    std::string text, why;
    if (!JsonText::ReadFile(path, text, why)) throw std::runtime_error(path + ": " + why);
    return Parse(text, path);
}

// The catalogue is read once per process.
static SharedAsset<QualityAssets>& QualityAssetsCache() {
    // Built on first use, so SetPath can be called at any point of start-up without depending on
    // the order of static objects.
    static SharedAsset<QualityAssets> cache("quality.json");
    return cache;
}

const QualityAssets* QualityAssets::Shared() { return QualityAssetsCache().Get(); }
const std::string& QualityAssets::LastError() { return QualityAssetsCache().LastError(); }
void QualityAssets::SetPath(const std::string& path) { QualityAssetsCache().SetPath(path); }
// A QualityController that is already awake keeps the tier pointers it copied earlier; this call
// does not refresh them.
void QualityAssets::ResetShared() { QualityAssetsCache().Reset(); }
std::string QualityAssets::Path() { return QualityAssetsCache().Path(); }
