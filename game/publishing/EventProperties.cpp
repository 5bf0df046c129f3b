#include "game/publishing/EventProperties.h"

#include <nlohmann/json.hpp>

std::string EventPropertiesToText(const EventProperties& properties) {
    // JSON keeps quoting and escaping right for any name a designer types.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : properties) {
        if (const auto* text = std::get_if<std::string>(&value)) j[key] = *text;
        else j[key] = std::get<int>(value);
    }
    return j.dump();
}
