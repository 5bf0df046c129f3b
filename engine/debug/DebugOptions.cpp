/*
 * Keeps every debug option in one static vector that is searched by name. Both kinds of
 * registration go through Put, which overwrites the entry of the same name or appends a new one.
 * Lookups and listings call Prune first, so an option whose owner has died is dropped before it
 * can be found, listed or run.
 */
#include "engine/debug/DebugOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace {
std::vector<DebugOptions::Option>& Store() {
    static std::vector<DebugOptions::Option> s;
    return s;
}

void Prune() {
    // hasOwner tells an option registered without an owner, which stays, from one whose life token
    // is missing or no longer alive, which goes.
    std::erase_if(Store(), [](const DebugOptions::Option& o) { return o.hasOwner && (!o.owner || !o.owner->alive); });
}

// The pointer leads into the vector, so use it before anything adds or removes an option.
DebugOptions::Option* Find(const std::string& name) {
    Prune();
    for (auto& o : Store())
        if (o.name == name) return &o;
    return nullptr;
}

void Put(DebugOptions::Option o, const Object* owner) {
    if (owner) {
        o.owner = owner->Life();
        o.hasOwner = true;
    }
    // The whole entry is replaced, owner included, so registering a text option again also resets
    // its edited text to the new initial value.
    if (auto* existing = Find(o.name)) *existing = std::move(o);
    else Store().push_back(std::move(o));
}
}  // namespace

void DebugOptions::Register(const std::string& name, std::function<void()> action, const Object* owner) {
    Option o;
    o.name = name;
    o.action = std::move(action);
    Put(std::move(o), owner);
}

void DebugOptions::RegisterText(const std::string& name, std::string initial, std::function<void(const std::string&)> apply,
                                const Object* owner) {
    Option o;
    o.name = name;
    o.isText = true;
    o.text = std::move(initial);
    o.apply = std::move(apply);
    Put(std::move(o), owner);
}

bool DebugOptions::Unregister(const std::string& name) {
    Prune();
    auto n = std::erase_if(Store(), [&](const Option& o) { return o.name == name; });
    return n > 0;
}

bool DebugOptions::Has(const std::string& name) { return Find(name) != nullptr; }

bool DebugOptions::Run(const std::string& name) {
    Option* o = Find(name);
    if (!o) {
        Debug::LogWarning(Format("Debug option \"{0}\" is not registered", name));
        return false;
    }
    Debug::Log(Format("Debug option: {0}", name));
    // Copy first: the action may register or remove options.
    if (o->isText) {
        auto apply = o->apply;
        std::string text = o->text;
        if (apply) apply(text);
    } else {
        auto action = o->action;
        if (action) action();
    }
    // True means the option was found, even if its callable was empty.
    return true;
}

bool DebugOptions::SetText(const std::string& name, const std::string& text) {
    Option* o = Find(name);
    if (!o || !o->isText) return false;
    o->text = text;
    return true;
}

std::vector<std::string> DebugOptions::Names() {
    Prune();
    std::vector<std::string> out;
    for (auto& o : Store()) out.push_back(o.name);
    return out;
}

std::vector<DebugOptions::Option>& DebugOptions::Options() {
    Prune();
    // This is the store itself, so edits to an option's text stick, and a caller must not register
    // or remove options while looping over it.
    return Store();
}

void DebugOptions::Clear() { Store().clear(); }
