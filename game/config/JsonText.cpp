/*
 * Reads files and parses them as JSON, turning each failure into a short reason instead of an
 * exception or a crash on deep nesting. ReadFile supplies the text, Parse builds the tree, and
 * ParseObject adds a check of the top-level keys on top of Parse. Shown and Shortened keep the
 * values and parser messages quoted in those reasons short.
 */
#include "game/config/JsonText.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace JsonText {

bool ReadFile(const std::string& path, std::string& text, std::string& why) {
    struct stat st {};
    // Tested before opening because on some platforms a folder opens as a stream and only fails
    // when read, which would pass here as an empty text.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        why = "the file cannot be read (it is a folder)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream ss;
    // An empty file sets the fail bit on ss, yet str() still gives "", so the read succeeds and
    // Parse is what refuses the text.
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool ReadFile(const std::string& path, const std::string& label, std::string& text, std::string& error) {
    std::string why;
    if (ReadFile(path, text, why)) return true;
    error = label + " \"" + path + "\": " + why;
    return false;
}

bool ParseObject(const std::string& text, std::initializer_list<const char*> keys, const std::string& owner, nlohmann::json& root,
                 std::string& where, std::string& why) {
    where.clear();
    if (!Parse(text, root, why)) return false;
    if (!root.is_object()) {
        why = "must hold one JSON object";
        return false;
    }
    // Unknown keys are looked for before missing ones, so a misspelt key is reported by the
    // spelling in the file rather than as an absent key.
    for (const auto& [key, value] : root.items()) {
        bool known = false;
        // key is a std::string, so this compares characters, not pointers.
        for (const char* k : keys) known = known || key == k;
        if (known) continue;
        std::string list;
        for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        where = key;
        why = "is not a key of " + owner + " (" + list + ")";
        return false;
    }
    for (const char* k : keys)
        if (!root.contains(k)) {
            where = k;
            why = "is missing";
            return false;
        }
    return true;
}

namespace {
// A type of its own, unrelated to the library's exceptions, so Parse can tell its own depth stop
// from a syntax error.
struct TooDeep {};
}  // namespace

bool Parse(const std::string& text, nlohmann::json& root, std::string& why) {
    try {
        // The callback sees the depth of every value as it is read, so a file
        // nested thousands deep stops here instead of in some later walk.
        auto depthGuard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > kMaxDepth) throw TooDeep{};
            return true;
        };
        root = nlohmann::json::parse(text, depthGuard);
        return true;
    } catch (const TooDeep&) {
        // The throw leaves the assignment undone, so root would still hold whatever the caller
        // passed in.
        root = nullptr;
        why = "is not valid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: ..." without the prefix.
        std::string what = e.what();
        // Only the text after the first "] " is kept; if the marker is absent, the message is used
        // whole.
        size_t at = what.find("] ");
        why = "is not valid JSON: " + Shortened(at == std::string::npos ? what : what.substr(at + 2), 200);
        return false;
    }
}

std::string Shortened(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Room is kept for the three dots: with maxBytes 40, a 50-byte ASCII text keeps 37 bytes and
    // ends at exactly 40.
    size_t cut = maxBytes >= 3 ? maxBytes - 3 : 0;
    // Step back over continuation bytes (10xxxxxx) so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string Shown(const nlohmann::json& value) {
    // Writes the value breadth-free and depth-first with an explicit stack,
    // stopping as soon as the excerpt is long enough.
    const size_t limit = kShownChars + 8;
    std::string out;
    struct Frame {
        const nlohmann::json* node;
        size_t next;  // index of the next child to write
    };
    std::vector<Frame> stack;
    // The replace handler matters: by default dump throws on invalid UTF-8, and building an error
    // line must not fail itself.
    auto scalar = [&](const nlohmann::json& v) { out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    auto open = [&](const nlohmann::json& v) {
        if (v.is_object() || v.is_array()) {
            out += v.is_object() ? '{' : '[';
            stack.push_back({&v, 0});
        } else {
            scalar(v);
        }
    };
    open(value);
    // The length is tested between values, so one long string is still written whole and cut at
    // the end.
    while (!stack.empty() && out.size() <= limit) {
        Frame& f = stack.back();
        const nlohmann::json& node = *f.node;
        // Every child is written, so close the bracket; an empty container reaches this at once
        // and gives {} or [].
        if (f.next >= node.size()) {
            out += node.is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (f.next > 0) out += ',';
        if (node.is_object()) {
            auto it = node.begin();
            // Object iterators step one at a time, so each child walks from the start again; the
            // length limit keeps that walk short.
            std::advance(it, static_cast<long>(f.next));
            ++f.next;
            out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ":";
            open(it.value());  // may reallocate the stack: f is not used after this
        } else {
            const nlohmann::json& child = node[f.next];
            // Advanced before open(), which may push a frame and leave f dangling.
            ++f.next;
            open(child);
        }
    }
    if (!stack.empty()) out += "...";
    return Shortened(out, kShownChars);
}

bool IsWholeNumber(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    // A number written as 3.0 is stored as a float and ends here, though its value is whole.
    return false;
}

}  // namespace JsonText
