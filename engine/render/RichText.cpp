/*
 * Turns a marked-up string into styled runs. Parse looks for a '<' whose '>' comes before the next
 * '<', flushes the text in front of it and hands the inside to Parser::Tag, so a tag affects just
 * what follows it. Parser keeps separate stacks for bold, colour and size; the top of a stack, or
 * the base style when it is empty, styles new text. What Tag rejects goes back into the text.
 * StripTags runs the same parse and joins the text runs, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <cstdlib>

namespace {
std::string Lower(std::string_view s) {
    std::string o(s);
    for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

// Gives -1 for a character that is no hex digit; ParseColor tests for that before it calculates
// with the digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Removes one matching pair of quotes. A lone quote or a mixed pair stays, and spaces inside the
// quotes survive because trimming comes first.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
    return s;
}

// Splits `name=value other=value` (values may be quoted) into pairs; the
// first pair may have an empty name when the tag is `<sprite="coin" …>`.
struct Attr {
    std::string name;
    std::string value;
};
// One cursor, i, walks the body. For ="coin" index=0 the name loop stops at once on '=', which
// gives the pairs ("", "coin") and ("index", "0"). Names are lowercased, values are kept as
// written, and a name without '=' gets an empty value. A round consumes at least one character, so
// the loop ends.
bool ParseAttributes(std::string_view body, std::vector<Attr>& out) {
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        // Without this check, trailing spaces would add an empty pair.
        if (i >= body.size()) break;
        size_t nameStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        Attr a;
        a.name = Lower(body.substr(nameStart, i - nameStart));
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        if (i < body.size() && body[i] == '=') {
            ++i;
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t vs = i;
                while (i < body.size() && body[i] != q) ++i;
                if (i >= body.size()) return false;  // unterminated quote
                a.value = std::string(body.substr(vs, i - vs));
                ++i;
            } else {
                size_t vs = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                a.value = std::string(body.substr(vs, i - vs));
            }
        }
        out.push_back(std::move(a));
    }
    return true;
}

// strtof needs a terminated string, hence the copy. Blank input is refused first, because strtof
// would stop at the terminator and look successful; the end check then rejects leftovers as in
// "12x". On failure out may already be overwritten.
bool ParseNumber(std::string_view s, float& out) {
    std::string t(Trim(s));
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtof(t.c_str(), &end);
    return end && *end == '\0';
}
}  // namespace

// Names are tried first, then hex digits after an optional '#'. The digit count picks the form: 6,
// 8 or 3; other lengths, including none, fail. out is written on success alone.
bool RichText::ParseColor(std::string_view s, Color& out) {
    s = Unquote(s);
    std::string low = Lower(s);
    struct Named { const char* n; uint32_t rgb; };
    static const Named names[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000}, {"green", 0x00FF00},
                                  {"blue", 0x0000FF}, {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"purple", 0xA020F0},
                                  {"grey", 0x808080}, {"gray", 0x808080}};
    for (auto& n : names)
        if (low == n.n) { out = Color::Hex(n.rgb); return true; }
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    // Checked before the lambdas below index the string, so HexDigit cannot give them -1.
    for (char c : s)
        if (HexDigit(c) < 0) return false;
    auto byte = [&](size_t i) { return static_cast<float>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1])) / 255.f; };
    if (s.size() == 6) { out = Color(byte(0), byte(2), byte(4), 1.f); return true; }
    if (s.size() == 8) { out = Color(byte(0), byte(2), byte(4), byte(6)); return true; }
    if (s.size() == 3) {
        // One digit d stands for the pair dd, and d * 16 + d is d * 17: "#FC0" gives 255, 204, 0,
        // the same as "#FFCC00".
        auto nib = [&](size_t i) { return static_cast<float>(HexDigit(s[i]) * 17) / 255.f; };
        out = Color(nib(0), nib(1), nib(2), 1.f);
        return true;
    }
    return false;
}

namespace {
struct Parser {
    // A reference, so the style must outlive the Parser; the runs hold copies of its values.
    const RichStyle& base;
    std::vector<RichRun> runs;
    // Separate stacks let tags overlap: in <b><color=red>x</b>y</color> the y is still red but
    // back to the base weight.
    std::vector<bool> boldStack;
    std::vector<Color> colorStack;
    std::vector<float> sizeStack;

    bool bold() const { return boldStack.empty() ? base.bold : boldStack.back(); }
    float size() const { return sizeStack.empty() ? base.size : sizeStack.back(); }

    // Extends the last run when the style is equal. colorFromTag takes part in the comparison, so
    // white set by a tag does not merge with a white base colour and the flag holds for the whole
    // run.
    void AddText(std::string_view t) {
        if (t.empty()) return;
        bool fromTag = !colorStack.empty();
        Color c = fromTag ? colorStack.back() : base.color;
        if (!runs.empty()) {
            RichRun& last = runs.back();
            if (!last.isSprite && last.bold == bold() && last.size == size() && last.color == c && last.colorFromTag == fromTag) {
                last.text.append(t);
                return;
            }
        }
        RichRun r;
        r.text = std::string(t);
        r.size = size();
        r.bold = bold();
        r.color = c;
        r.colorFromTag = fromTag;
        runs.push_back(std::move(r));
    }

    // Returns false when the tag is not one of ours (it then shows as text).
    bool Tag(std::string_view inner) {
        std::string_view t = Trim(inner);
        if (t.empty()) return false;
        if (t.front() == '/') {
            std::string name = Lower(Trim(t.substr(1)));
            // A closing tag is accepted even when its stack is empty, which makes a stray one
            // vanish instead of showing as text.
            if (name == "b") { if (!boldStack.empty()) boldStack.pop_back(); return true; }
            if (name == "color") { if (!colorStack.empty()) colorStack.pop_back(); return true; }
            if (name == "size") { if (!sizeStack.empty()) sizeStack.pop_back(); return true; }
            return false;
        }
        size_t nameEnd = 0;
        while (nameEnd < t.size() && std::isalpha(static_cast<unsigned char>(t[nameEnd]))) ++nameEnd;
        std::string name = Lower(t.substr(0, nameEnd));
        std::string_view rest = t.substr(nameEnd);
        // The name is the full row of letters, so <br> gives "br" and is not taken for bold.
        if (name == "b" && Trim(rest).empty()) { boldStack.push_back(true); return true; }
        if (name == "color" || name == "size") {
            rest = Trim(rest);
            if (rest.empty() || rest.front() != '=') return false;
            std::string_view value = Unquote(rest.substr(1));
            if (name == "color") {
                Color c;
                if (!RichText::ParseColor(value, c)) return false;
                colorStack.push_back(c);
                return true;
            }
            float n = 0.f;
            // The unit is cut off before the number is read: "20px" becomes 20. A percentage
            // applies to the size in force, so with 20 on top of the stack <size=50%> pushes 10,
            // and another one inside it pushes 5.
            bool percent = !value.empty() && value.back() == '%';
            std::string_view num = percent ? value.substr(0, value.size() - 1) : value;
            if (!percent && num.size() > 2 && Lower(num.substr(num.size() - 2)) == "px") num.remove_suffix(2);
            if (!ParseNumber(num, n) || n <= 0.f) return false;
            sizeStack.push_back(percent ? size() * n / 100.f : n);
            return true;
        }
        if (name == "sprite") {
            std::vector<Attr> attrs;
            if (!ParseAttributes(rest, attrs)) return false;
            RichRun r;
            r.isSprite = true;
            r.size = size();
            r.bold = bold();
            r.color = colorStack.empty() ? base.color : colorStack.back();
            // The last attribute of a kind wins and unknown names are skipped. A colour that
            // cannot be parsed leaves the picture untinted, but the tag still counts.
            for (auto& a : attrs) {
                if (a.name.empty() || a.name == "name") r.spriteName = a.value;
                else if (a.name == "index") r.spriteIndex = std::atoi(a.value.c_str());
                else if (a.name == "color" || a.name == "tint") {
                    Color c;
                    if (RichText::ParseColor(a.value, c)) { r.spriteColor = c; r.spriteTinted = true; }
                }
            }
            // `<sprite=3>` names a picture by index only: no name means nothing to draw.
            if (r.spriteName.empty()) return false;
            runs.push_back(std::move(r));
            return true;
        }
        return false;
    }
};
}  // namespace

std::vector<RichRun> RichText::Parse(std::string_view text, const RichStyle& base) {
    Parser p{base, {}, {}, {}, {}};
    size_t i = 0, textStart = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t nextOpen = text.find('<', i + 1);
            // In "a < b <b>c" the first '<' finds its '>' at 8 but another '<' at 6, so it stays
            // text and the scan goes on to the real tag.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                std::string_view before = text.substr(textStart, i - textStart);
                // Flush the text before the tag with the style in force before it.
                p.AddText(before);
                // On a rejection the text before the '<' is already flushed, so textStart has to
                // move to the '<' or that text would appear twice. AddText joins the halves again:
                // "a <i> b" ends as one run.
                if (p.Tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    textStart = i;
                    continue;
                }
                // Not ours: it is text; keep scanning after the '<'.
                textStart = i;
            }
        }
        ++i;
    }
    p.AddText(text.substr(textStart));
    // runs is a member, not a local variable, so without the move the return would copy it.
    return std::move(p.runs);
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (auto& r : Parse(text, RichStyle{}))
        if (!r.isSprite) out += r.text;
    return out;
}
