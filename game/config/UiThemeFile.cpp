/*
 * Converts between ui_theme.json text and UiTheme, refusing anything the reader does not fully
 * understand. Parse walks the JSON through ReadType, and any problem found by either is thrown as
 * a Failure that Parse catches and turns into its error text. Types collect in a local theme that
 * reaches the caller's theme only after every check has passed, so a refused file changes nothing.
 * Save runs the other way: ToText writes the text, Parse proves it readable, and a temporary file
 * then replaces the old one. LoadShipped ties both directions to the global theme and the theme
 * editor.
 */
#include "game/config/UiThemeFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/debug/ThemeEditor.h"
#include "engine/ui/UiTheme.h"
#include "game/config/Assets.h"
#include "game/config/JsonText.h"

using nlohmann::json;

namespace {

// Carries one finished error line from Reader::Fail to the catch in Parse. ReadType lets it pass
// through, so code that calls ReadType must sit inside such a try.
struct Failure {
    std::string message;
};

// Built from UiStyleFields, so the list in the unknown-field error follows the style's own table.
// "name" and "base" are added by hand because ReadType handles them outside that table.
std::string FieldList() {
    std::string out = "name, base";
    for (const UiStyleFieldInfo& f : UiStyleFields()) out += std::string(", ") + f.name;
    return out;
}

// Takes both letter cases; -1 marks any other character, which ParseColour treats as a refusal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes `out` only when the whole text is valid. "#FF8000" gives red 1, green 128/255 (about
// 0.502), blue 0, and keeps the preset alpha of 1.
bool ParseColour(const json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // The accepted lengths, 7 and 9, leave 6 or 8 digits after the '#', so s[i + 1] exists for
    // every pair and k stays below 4.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// The inverse of ParseColour. Channels are clamped and rounded, so 0.5 becomes 127.5, then 128,
// written "80", and a colour that came from bytes returns to the same bytes. An alpha that rounds
// to 255 is dropped, since the short form reads back as opaque.
std::string ColourText(const Color& c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.f)); };
    char buf[12];
    if (byte(c.a) == 255) std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    else std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Holds the label that opens each error line, so the checks only pass the record, the field and
// the problem. An empty field leaves that part out. Fail does not return, and the code after each
// check relies on that.
struct Reader {
    std::string file;
    [[noreturn]] void Fail(const std::string& record, const std::string& field, const std::string& problem) const {
        std::string msg = file + ": " + record;
        if (!field.empty()) msg += ": " + field;
        throw Failure{msg + ": " + problem};
    }
};

// Reads one entry of the list. `earlier` holds just the types before it, which is what makes a
// repeated name, a forward base or a type based on itself an error. Errors call the entry
// "Types[3]" until its name is known, then by that name.
UiTheme::Type ReadType(const Reader& r, const json& t, size_t index, const UiTheme& earlier) {
    std::string record = "Types[" + std::to_string(index) + "]";
    if (!t.is_object()) r.Fail(record, "", "must be an object (is " + JsonText::Shown(t) + ")");
    auto name = t.find("name");
    if (name == t.end()) r.Fail(record, "name", "missing");
    if (!name->is_string() || name->get<std::string>().empty())
        r.Fail(record, "name", "must be a non-empty text (is " + JsonText::Shown(*name) + ")");
    UiTheme::Type type;
    type.name = name->get<std::string>();
    record = "type \"" + type.name + "\"";
    if (earlier.FindType(type.name)) r.Fail(record, "name", "is used by an earlier type too");
    for (const auto& [key, value] : t.items()) {
        if (key == "name") continue;
        if (key == "base") {
            if (!value.is_string() || value.get<std::string>().empty())
                r.Fail(record, "base", "must be the name of an earlier type (is " + JsonText::Shown(value) + ")");
            type.base = value.get<std::string>();
            if (!earlier.FindType(type.base)) r.Fail(record, "base", "no earlier type is named \"" + type.base + "\"");
            continue;
        }
        // A misspelled key ends here as an error instead of being silently ignored.
        const UiStyleFieldInfo* f = FindUiStyleField(key);
        if (!f) r.Fail(record, key, "is not a field (the fields are " + FieldList() + ")");
        switch (f->kind) {
            case UiStyleFieldInfo::Kind::Colour: {
                Color c;
                if (!ParseColour(value, c))
                    r.Fail(record, key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (is " + JsonText::Shown(value) + ")");
                // The field table holds pointers to members of the style, so f->colour picks which
                // member of type.style is written. Adding a field of an existing kind therefore
                // needs no new case here.
                type.style.*f->colour = c;
                break;
            }
            case UiStyleFieldInfo::Kind::Number: {
                if (!value.is_number()) r.Fail(record, key, "must be a number (is " + JsonText::Shown(value) + ")");
                const double v = value.get<double>();
                // Both limits are allowed. The test is negated so that a NaN, which fails every
                // comparison, is refused too, and it runs on the double before the value is
                // narrowed to float.
                if (!(v >= f->min && v <= f->max)) {
                    char range[64];
                    std::snprintf(range, sizeof range, "must be from %g to %g", static_cast<double>(f->min), static_cast<double>(f->max));
                    r.Fail(record, key, std::string(range) + " (is " + JsonText::Shown(value) + ")");
                }
                type.style.*f->number = static_cast<float>(v);
                break;
            }
            case UiStyleFieldInfo::Kind::Flag:
                if (!value.is_boolean()) r.Fail(record, key, "must be true or false (is " + JsonText::Shown(value) + ")");
                type.style.*f->flag = value.get<bool>();
                break;
        }
        // Records that the file gave this field, even when the value equals the default. The
        // gradient check below and ToText both depend on this mark rather than on the value.
        type.style.MarkSet(f->field);
    }
    // Looks at this type's own fields only, not those of its base. A type based on a gradient type
    // that changes gradientTop must therefore give gradientBottom again as well.
    const bool top = type.style.IsSet(UiStyleField::GradientTop), bottom = type.style.IsSet(UiStyleField::GradientBottom);
    if (top != bottom) r.Fail(record, top ? "gradientTop" : "gradientBottom", std::string("needs ") + (top ? "gradientBottom" : "gradientTop") + " too");
    return type;
}

}  // namespace

bool UiThemeFile::Parse(const std::string& text, const std::string& label, UiTheme& out, std::string& error) {
    try {
        Reader r{label};
        json root;
        std::string why;
        if (!JsonText::Parse(text, root, why)) r.Fail("file", "", why);
        if (!root.is_object()) r.Fail("file", "", "must hold one JSON object");
        // Runs before the search for "Types", so a file that spells it "types" is told about the
        // unknown key rather than a missing one.
        for (const auto& [key, value] : root.items())
            if (key != "Types") r.Fail("file", key, "is not a field (the fields are Types)");
        auto types = root.find("Types");
        if (types == root.end()) r.Fail("file", "Types", "missing");
        if (!types->is_array() || types->empty()) r.Fail("file", "Types", "must be a list of one or more types");
        UiTheme read;
        // ReadType finishes before SetType adds its result, so each entry is checked against the
        // ones before it and not against itself.
        for (size_t i = 0; i < types->size(); ++i) read.SetType(ReadType(r, (*types)[i], i, read));
        // Can only be judged once the whole list is read, since a required type may stand anywhere
        // in it.
        for (const std::string& needed : RequiredTypes())
            if (!read.FindType(needed)) r.Fail("file", "Types", "has no type \"" + needed + "\" (the game's screens use it)");
        out.Assign(read.types());
        return true;
    } catch (const Failure& f) {
        error = f.message;
        return false;
    }
}

// The path doubles as the label for Parse, so a file that cannot be read and a file with bad
// content both give an error that starts with the path.
bool UiThemeFile::Load(const std::string& path, UiTheme& out, std::string& error) {
    std::string text, why;
    if (!JsonText::ReadFile(path, text, why)) {
        error = path + ": " + why;
        return false;
    }
    return Parse(text, path, out, error);
}

std::string UiThemeFile::ToText(const UiTheme& theme) {
    // ordered_json keeps keys in the order they are added; the plain json type would sort them by
    // name and lose the field order.
    nlohmann::ordered_json types = nlohmann::ordered_json::array();
    for (const UiTheme::Type& t : theme.types()) {
        nlohmann::ordered_json record;
        record["name"] = t.name;
        if (!t.base.empty()) record["base"] = t.base;
        for (const UiStyleFieldInfo& f : UiStyleFields()) {
            // Unset fields are left out because Parse would mark them as set when the text is read
            // back, turning them into the type's own values.
            if (!t.style.IsSet(f.field)) continue;
            switch (f.kind) {
                case UiStyleFieldInfo::Kind::Colour: record[f.name] = ColourText(t.style.*f.colour); break;
                case UiStyleFieldInfo::Kind::Number: {
                    // The rounding is done in double because a float such as 2.46 would otherwise
                    // be written with a long tail of digits. 44.00003 becomes 44, and 2.456
                    // becomes 2.46.
                    const float v = t.style.*f.number;
                    // Whole numbers stay whole; others keep two decimals, as a designer types them.
                    if (std::fabs(v - std::round(v)) < 1e-4f) record[f.name] = static_cast<int>(std::lround(v));
                    else record[f.name] = std::round(static_cast<double>(v) * 100.0) / 100.0;
                    break;
                }
                case UiStyleFieldInfo::Kind::Flag: record[f.name] = t.style.*f.flag; break;
            }
        }
        types.push_back(std::move(record));
    }
    nlohmann::ordered_json root;
    root["Types"] = std::move(types);
    return root.dump(2) + "\n";
}

bool UiThemeFile::Save(const UiTheme& theme, const std::string& path, std::string& error) {
    // What is written must read back: never save a theme the game would refuse.
    UiTheme check;
    const std::string text = ToText(theme);
    // The target path serves as the label, so a refusal names the file the theme was meant for.
    // Nothing on disk has been touched at this point.
    if (!Parse(text, path, check, error)) return false;
    // Sits in the same folder as the target because a rename cannot be relied on to move a file
    // between volumes.
    const std::string temp = path + ".saving";
    {
        // The enclosing block closes the stream before the rename; some platforms will not rename
        // a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered bytes out now, so a full disk shows up in the test below. Left to the
        // destructor, that failure would go unnoticed.
        out.flush();
        if (!out) {
            error = path + ": cannot be written (" + temp + " failed)";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = path + ": cannot be replaced (" + ec.message() + ")";
        return false;
    }
    return true;
}

std::string UiThemeFile::Path() { return Assets::Path("ui_theme.json"); }

bool UiThemeFile::LoadShipped(std::string& error) {
    const std::string path = Path();
    if (!Load(path, UiTheme::Global(), error)) return false;
    // Installed only after a successful load. The callbacks take their own copy of the path
    // because they outlive this call, and they use `message` for both the error and the success
    // text.
    ThemeEditor::SetStore({path,
                           [path](const UiTheme& theme, std::string& message) {
                               if (!Save(theme, path, message)) return false;
                               message = "Saved " + path;
                               return true;
                           },
                           [path](UiTheme& theme, std::string& message) {
                               if (!Load(path, theme, message)) return false;
                               message = "Reloaded " + path;
                               return true;
                           }});
    return true;
}

// Adding a name here makes Parse refuse every theme without it, and Save too, since it checks
// through Parse. The list is built on the first call and lives until the program ends, so the
// returned reference stays valid.
const std::vector<std::string>& UiThemeFile::RequiredTypes() {
    static const std::vector<std::string> types = {"Title",         "TitleWin",        "TitleLose",  "Body",   "Hint",
                                                   "Badge",         "Counter",         "ButtonPrimary", "ButtonSecondary",
                                                   "ButtonIcon",    "Panel",           "PopupPanel", "Backdrop", "StarOn",
                                                   "StarOff",       "Banner",          "StartBackdrop", "Logo",
                                                   "MenuHint"};
    return types;
}
