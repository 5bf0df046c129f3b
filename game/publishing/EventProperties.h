// The properties of an analytics event: text keys to a text or whole-number
// value. Calls that take properties take a pointer, null for "no dictionary".
#pragma once
#include <map>
#include <string>
#include <variant>

using EventValue = std::variant<std::string, int>;
using EventProperties = std::map<std::string, EventValue>;

// {"Day": 3, "hand_name": "Robot"} — the form the local facade logs.
std::string EventPropertiesToText(const EventProperties& properties);
