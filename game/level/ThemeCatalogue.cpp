/*
 * Turns the theme file's JSON text into a catalogue of finished themes, or throws at the first
 * problem. Parse reads the themes before the lists, because the lists name themes and are stored
 * as indices into them. Checks on records and fields go through a Reader, which carries the file
 * label and throws from Fail, so a half-filled catalogue is destroyed on the way out instead of
 * being returned. Shared wraps Load in a single attempt and keeps the result or the error in a
 * function-local static until ResetShared clears it.
 */
#include "game/level/ThemeCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Sprites.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"
#include "game/level/ThemeManager.h"

using nlohmann::json;

namespace {

// The fields of a theme record, in the order the file lists them.
const std::vector<std::string> kThemeFields = {
    "name",         "m_ColorIndestructible", "m_ColorBackground", "m_ColorDecorLevel",     "m_ColorBumper",
    "WallMaterial", "DecorFondMaterial",     "PinMaterial",       "SpinningBladeMaterial", "BackgroundMaterial"};
const std::vector<std::string> kFileFields = {"DecorMaterials", "Themes", "m_ThemeList", "m_ThemeBonusLevel",
                                              "m_zoningThemeList"};

// {"Top", "Bottom"} gives "Top, Bottom": the separator is added only once `out` holds something.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Reads one file and turns its first problem into one message
// "<file>: <record>: <field>: <problem>".
struct Reader {
    std::string file;

    // An empty `field` drops that part, for a problem of the record as a whole: "themes.json:
    // Themes[2]: must be an object". Being [[noreturn]], it lets Named end without returning an
    // index.
    [[noreturn]] void Fail(const std::string& record, const std::string& field, const std::string& problem) const {
        std::string msg = file + ": " + record;
        if (!field.empty()) msg += ": " + field;
        throw std::runtime_error(msg + ": " + problem);
    }
    // The reference points into `obj`, so it is good only while the parsed document lives.
    const json& Field(const json& obj, const std::string& record, const std::string& field) const {
        auto it = obj.find(field);
        if (it == obj.end()) Fail(record, field, "missing");
        return *it;
    }
    // Callers make sure `obj` is an object first. Running this before the fields are read reports
    // a misspelt key under its own spelling rather than as a missing field; only a theme's "name"
    // is looked up earlier.
    void OnlyKnown(const json& obj, const std::string& record, const std::vector<std::string>& known) const {
        for (const auto& [key, value] : obj.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Fail(record, key, "is not a field (the fields are " + Joined(known) + ")");
    }
    // Returns false rather than throwing, so that a caller can report its own field, such as one
    // bumper key. `out` is written only on success.
    static bool ParseColour(const json& v, Color& out) {
        if (!v.is_string()) return false;
        const std::string s = v.get<std::string>();
        if (s.size() != 7 || s[0] != '#') return false;
        uint32_t rgb = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            const char c = s[i];
            const int d = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
            if (d < 0) return false;
            // Each digit moves the earlier ones up four bits: "#2A3350" goes through 0x2, 0x2A and
            // 0x2A3 to 0x2A3350. Six digits fill 24 bits, so the value cannot overflow.
            rgb = rgb * 16u + static_cast<uint32_t>(d);
        }
        out = Color::Hex(rgb);
        return true;
    }
    Color Colour(const json& obj, const std::string& record, const std::string& field) const {
        const json& v = Field(obj, record, field);
        Color c;
        if (!ParseColour(v, c)) Fail(record, field, "must be a colour \"#RRGGBB\" (is " + JsonText::Shown(v) + ")");
        return c;
    }
    // A list of names, each naming a theme of the file.
    size_t Named(const json& v, const std::string& record, const std::string& field,
                 const std::vector<ThemeData>& themes) const {
        if (!v.is_string()) Fail(record, field, "must be the name of a theme (is " + JsonText::Shown(v) + ")");
        const std::string name = v.get<std::string>();
        // Parse has already refused duplicate names, so the first match is the only one. The
        // comparison is exact, case included.
        for (size_t i = 0; i < themes.size(); ++i)
            if (themes[i].name == name) return i;
        Fail(record, field, "no theme of Themes is named \"" + name + "\"");
    }
    std::vector<size_t> NamedList(const json& root, const std::string& field, const std::vector<ThemeData>& themes) const {
        const json& v = Field(root, "file", field);
        if (!v.is_array()) Fail("file", field, "must be a list of theme names (is " + JsonText::Shown(v) + ")");
        // An empty list would leave ThemeManager with no theme to pick for a level.
        if (v.empty()) Fail("file", field, "must name at least one theme");
        std::vector<size_t> out;
        // The position goes into the field, so an error reads "m_ThemeList[3]". A theme may be
        // listed more than once.
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(Named(v[i], "file", field + "[" + std::to_string(i) + "]", themes));
        return out;
    }
};

std::string Hex(const Color& c) {
    // The cast truncates, so adding 0.5 rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128,
    // written "80". Clamping keeps each channel to two digits, so six digits and the terminator
    // fit in `buf`.
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

ThemeData ReadTheme(const Reader& r, const json& t, size_t index) {
    // Errors go by position until the name has been read, then by name, which is easier to find in
    // the file.
    std::string record = "Themes[" + std::to_string(index) + "]";
    if (!t.is_object()) r.Fail(record, "", "must be an object");
    const json& name = r.Field(t, record, "name");
    if (!name.is_string() || name.get<std::string>().empty())
        r.Fail(record, "name", "must be a non-empty text (is " + JsonText::Shown(name) + ")");
    ThemeData theme;
    theme.name = name.get<std::string>();
    record = "theme \"" + theme.name + "\"";
    r.OnlyKnown(t, record, kThemeFields);

    theme.m_ColorIndestructible = r.Colour(t, record, "m_ColorIndestructible");
    theme.m_ColorBackground = r.Colour(t, record, "m_ColorBackground");
    theme.m_ColorDecorLevel = r.Colour(t, record, "m_ColorDecorLevel");

    const json& bumper = r.Field(t, record, "m_ColorBumper");
    if (!bumper.is_array() || bumper.empty())
        r.Fail(record, "m_ColorBumper", "must be a list of one or more colours \"#RRGGBB\" (is " + JsonText::Shown(bumper) + ")");
    for (size_t i = 0; i < bumper.size(); ++i) {
        Color c;
        if (!Reader::ParseColour(bumper[i], c))
            r.Fail(record, "m_ColorBumper[" + std::to_string(i) + "]",
                   "must be a colour \"#RRGGBB\" (is " + JsonText::Shown(bumper[i]) + ")");
        // Keys spread evenly from 0 to 1: three colours land at 0, 0.5 and 1. A single colour is
        // handled apart, as the division would be 0 by 0.
        float time = bumper.size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(bumper.size() - 1);
        theme.m_ColorBumper.keys.push_back({time, c});
    }

    // Names each material after its theme and field, as in "Night.WallMaterial".
    auto flat = [&](const char* field) {
        return Material::Create(theme.name + "." + field, r.Colour(t, record, field));
    };
    theme.WallMaterial = flat("WallMaterial");
    theme.DecorFondMaterial = flat("DecorFondMaterial");
    theme.PinMaterial = flat("PinMaterial");
    theme.SpinningBladeMaterial = flat("SpinningBladeMaterial");

    const json& background = r.Field(t, record, "BackgroundMaterial");
    if (!background.is_object())
        r.Fail(record, "BackgroundMaterial", "must be an object with Top and Bottom colours (is " + JsonText::Shown(background) + ")");
    // The longer record name makes an error in here read "theme "Night": BackgroundMaterial: Top:
    // missing".
    r.OnlyKnown(background, record + ": BackgroundMaterial", {"Top", "Bottom"});
    const Color top = r.Colour(background, record + ": BackgroundMaterial", "Top");
    const Color bottom = r.Colour(background, record + ": BackgroundMaterial", "Bottom");
    theme.BackgroundMaterial = ThemeCatalogue::GradientMaterial(theme.name + ".BackgroundMaterial", top, bottom);
    return theme;
}

// `tried` is separate from `catalogue` because a failed load also leaves the pointer null; without
// it, each call to Shared would read the broken file and log the error again.
struct SharedState {
    bool tried = false;
    std::unique_ptr<ThemeCatalogue> catalogue;
    std::string error;
};
// The static is built on the first call, so it is ready even for a caller that runs during static
// initialisation.
SharedState& State() {
    static SharedState s;
    return s;
}
// Empty means that no other file was chosen and Path gives the default.
std::string& SharedPath() {
    static std::string p;
    return p;
}

}  // namespace

// The pointer leads into m_Themes, so it holds only while the catalogue lives and that vector does
// not change.
const ThemeData* ThemeCatalogue::Find(const std::string& name) const {
    for (const ThemeData& t : m_Themes)
        if (t.name == name) return &t;
    return nullptr;
}

std::unique_ptr<ThemeCatalogue> ThemeCatalogue::Parse(const std::string& text, const std::string& fileLabel) {
    Reader r{fileLabel};
    json root;
    std::string why;
    // Errors of the file as a whole read "<file>: <problem>", as every loader's do.
    if (!JsonText::Parse(text, root, why)) throw std::runtime_error(fileLabel + ": " + why);
    if (!root.is_object()) throw std::runtime_error(fileLabel + ": the file must hold one JSON object");
    r.OnlyKnown(root, "file", kFileFields);

    auto cat = std::make_unique<ThemeCatalogue>();
    const json& decor = r.Field(root, "file", "DecorMaterials");
    if (!decor.is_object()) r.Fail("file", "DecorMaterials", "must be an object with m_MatDecor1 and m_MatDecor2");
    r.OnlyKnown(decor, "DecorMaterials", {"m_MatDecor1", "m_MatDecor2"});
    cat->m_MatDecor1 = r.Colour(decor, "DecorMaterials", "m_MatDecor1");
    cat->m_MatDecor2 = r.Colour(decor, "DecorMaterials", "m_MatDecor2");

    const json& themes = r.Field(root, "file", "Themes");
    if (!themes.is_array() || themes.empty()) r.Fail("file", "Themes", "must be a list of one or more themes");
    for (size_t i = 0; i < themes.size(); ++i) {
        ThemeData theme = ReadTheme(r, themes[i], i);
        // Looked up before the theme is added, or it would find itself and every theme would count
        // as a duplicate.
        if (cat->Find(theme.name)) r.Fail("theme \"" + theme.name + "\"", "name", "is used by an earlier theme too");
        cat->m_Themes.push_back(std::move(theme));
    }

    // The lists come after the last theme is in, so an entry can name any theme of the file.
    // Indices also stay right when the vector moves its elements while growing, which pointers
    // would not.
    cat->m_ThemeList = r.NamedList(root, "m_ThemeList", cat->m_Themes);
    cat->m_ThemeBonusLevel = r.Named(r.Field(root, "file", "m_ThemeBonusLevel"), "file", "m_ThemeBonusLevel", cat->m_Themes);
    cat->m_zoningThemeList = r.NamedList(root, "m_zoningThemeList", cat->m_Themes);
    return cat;
}

std::unique_ptr<ThemeCatalogue> ThemeCatalogue::Load(const std::string& path) {
    std::string text, why;
    if (!JsonText::ReadFile(path, text, why)) throw std::runtime_error(path + ": " + why);
    return Parse(text, path);
}

const ThemeCatalogue* ThemeCatalogue::Shared() {
    SharedState& s = State();
    if (!s.tried) {
        // Set before loading, so that a failure counts as the one attempt.
        s.tried = true;
        try {
            s.catalogue = Load(Path());
        } catch (const std::exception& e) {
            s.error = e.what();
            Debug::LogError(s.error);
        }
    }
    return s.catalogue.get();
}

// Does not load anything itself: the text is empty before the first call to Shared as well as
// after a successful load.
const std::string& ThemeCatalogue::LastError() { return State().error; }

std::string ThemeCatalogue::Path() { return SharedPath().empty() ? Assets::Path("themes.json") : SharedPath(); }

// An empty `path` goes back to the default file. The reset makes the next call to Shared read the
// newly chosen one.
void ThemeCatalogue::SetPath(const std::string& path) {
    SharedPath() = path;
    ResetShared();
}

void ThemeCatalogue::ResetShared() {
    // The theme in force lives in the catalogue being dropped.
    ThemeManager::m_CurrentTheme = nullptr;
    SharedState& s = State();
    s.tried = false;
    // Every ThemeData pointer taken from this catalogue ends here, including those
    // ThemeManager::Awake stored in its lists, so a manager that is still to choose a theme must
    // not outlive this call.
    s.catalogue.reset();
    s.error.clear();
}

// Each channel is stored as a share of its peak, which uses the full byte range even for dark
// colours. With red 0.2 at the top and 0.4 at the bottom, the peak is 0.4 and the texture runs
// from 128 to 255; times 0.4 that gives back about 0.2 and 0.4.
MaterialPtr ThemeCatalogue::GradientMaterial(const std::string& name, const Color& top, const Color& bottom) {
    const Color peak(std::max(top.r, bottom.r), std::max(top.g, bottom.g), std::max(top.b, bottom.b), 1.f);
    // The picture is named after its colours: a graphics device keeps the
    // textures it has uploaded by name, so one name always means one picture.
    const std::string sprite = "ThemeGradient:" + Hex(top) + ":" + Hex(bottom);
    // Materials with the same two colours share one picture, whatever their own names are.
    if (!Sprites::Has(sprite)) {
        constexpr int kWidth = 2, kHeight = 256;
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth * kHeight * 4));
        auto channel = [](float v, float max) {
            // A channel that is zero in both colours has a peak of 0; it stores 0 instead of
            // dividing by it.
            return static_cast<uint8_t>(std::clamp(max > 0.f ? v / max : 0.f, 0.f, 1.f) * 255.f + 0.5f);
        };
        for (int y = 0; y < kHeight; ++y) {
            // Row 0 is the picture's top.
            const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / static_cast<float>(kHeight - 1));
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
                p[0] = channel(c.r, peak.r);
                p[1] = channel(c.g, peak.g);
                p[2] = channel(c.b, peak.b);
                // The picture is opaque whatever the alpha of the two colours, and `peak` has
                // alpha 1 to match.
                p[3] = 255;
            }
        }
        Sprites::Register(sprite, kWidth, kHeight, rgba);
    }
    return Material::Create(name, peak, sprite);
}
