/*
 * Stores named types in a vector and flattens a type's base chain into one style on request. Edits
 * made through the setters end in Touch, which raises this theme's version and the shared epoch.
 * Pointers to types point into that vector, so adding, removing or assigning types can invalidate
 * them.
 */
#include "engine/ui/UiTheme.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiThemeScope.h"

namespace {
// The longest chain that resolves, counting the type itself; it also ends the walk when bases
// loop.
constexpr int kMaxDepth = 32;
}

void UiTheme::SetType(const Type& type) {
    if (Type* t = MutableType(type.name)) *t = type;
    else m_Types.push_back(type);
    Touch();
}

bool UiTheme::RemoveType(const std::string& name) {
    auto it = std::find_if(m_Types.begin(), m_Types.end(), [&](const Type& t) { return t.name == name; });
    if (it == m_Types.end()) return false;
    m_Types.erase(it);
    Touch();
    return true;
}

const UiTheme::Type* UiTheme::FindType(const std::string& name) const {
    for (const Type& t : m_Types)
        if (t.name == name) return &t;
    return nullptr;
}

UiTheme::Type* UiTheme::MutableType(const std::string& name) {
    return const_cast<Type*>(static_cast<const UiTheme*>(this)->FindType(name));
}

void UiTheme::Assign(std::vector<Type> types) {
    m_Types = std::move(types);
    Touch();
}

std::string UiTheme::Problem(const std::string& name) const {
    std::string at = name;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const Type* t = FindType(at);
        // Only the first lookup can fail with `at` still equal to `name`, so any later miss is a
        // base.
        if (!t) return at == name ? "the theme has no type \"" + name + "\"" : "its base \"" + at + "\" is not a type of the theme";
        if (t->base.empty()) return "";
        at = t->base;
    }
    return "its bases go round in a loop";
}

bool UiTheme::Resolve(const std::string& name, UiStyle& out) const {
    const Type* chain[kMaxDepth];
    int n = 0;
    for (const Type* t = FindType(name); t; t = t->base.empty() ? nullptr : FindType(t->base)) {
        if (n == kMaxDepth) return false;
        chain[n++] = t;
        // Without this check a missing base would end the walk like a root, and the type would
        // resolve with fields lacking.
        if (!t->base.empty() && !FindType(t->base)) return false;
    }
    if (n == 0) return false;
    UiStyle s;
    // The chain runs from type to root, so it merges backwards: for "TitleWin" over "Title", Title
    // goes in first and TitleWin's fields overwrite it.
    for (int i = n - 1; i >= 0; --i) MergeUiStyle(s, chain[i]->style);
    out = s;
    return true;
}

void UiTheme::Touch() {
    ++m_Version;
    BumpEpoch();
}

UiTheme& UiTheme::Global() {
    static UiTheme theme;
    return theme;
}

const UiTheme& UiTheme::For(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        for (UiThemeScope* s : g->GetComponents<UiThemeScope>())
            if (s->enabled() && s->theme()) return *s->theme();
    return Global();
}
