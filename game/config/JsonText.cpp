#include "game/config/JsonText.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

namespace JsonText {

bool ReadFile(const std::string& path, std::string& text, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("the file cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool Parse(const std::string& text, nlohmann::json& root, std::string& why) {
    try {
        root = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: ..." without the prefix.
        std::string what = e.what();
        size_t at = what.find("] ");
        why = "is not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2));
        return false;
    }
}

std::string Shown(const nlohmann::json& value) {
    std::string s = value.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

bool IsWholeNumber(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    return false;
}

}  // namespace JsonText
