/*
 * Draws an ImGui window that edits the global UI theme in place, one type at a time. Each frame
 * Draw resolves the selected type and its base, then gives each style field to FieldRow, which
 * writes changes into the type's own style and touches the theme. SetOwn switches a field between
 * own and inherited. Save and Revert hand the theme to the callbacks of the installed store, and
 * their last message stays on screen between frames.
 */
#include "engine/debug/ThemeEditor.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "engine/ui/UiTheme.h"

namespace {
ThemeEditor::Store g_Store;
std::string g_Selected;
std::string g_Message;

// What a text of the type sits on: its own fill, else nothing to judge.
bool FillOf(const UiStyle& s, Color& out) {
    // A gradient wins over a flat fill and is judged by its midpoint: a red channel running from
    // 0.2 to 0.6 counts as 0.4. A flat fill counts only when it is set and more than half opaque,
    // so an alpha of exactly 0.5 gives no verdict.
    if (s.hasGradient()) {
        out = Color::Lerp(s.gradientTop, s.gradientBottom, 0.5f);
        return true;
    }
    if (s.IsSet(UiStyleField::FillColor) && s.fillColor.a > 0.5f) {
        out = s.fillColor;
        return true;
    }
    return false;
}

void FieldRow(UiTheme& theme, UiTheme::Type& type, const UiStyleFieldInfo& f, const UiStyle& inherited) {
    // The rows share the labels "##own" and "##value", so the field's name on the ID stack is what
    // keeps their widgets apart.
    ImGui::PushID(f.name);
    bool own = type.style.IsSet(f.field);
    // The checkbox has already flipped `own` when SetOwn runs, so the rest of the row follows the
    // new state in this same frame.
    if (ImGui::Checkbox("##own", &own)) ThemeEditor::SetOwn(theme, type.name, f.field, own);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip(own ? "Set by this type (untick to inherit)" : "Inherited (tick to set here)");
    // The field's name, then its control filling the rest of the row.
    ImGui::SameLine();
    ImGui::TextUnformatted(f.name);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Lines the controls up in one column, leaving room for the box and a name as wide as
    // "gradientBottom"; a wider name would run into its control.
    ImGui::SameLine(style.WindowPadding.x + ImGui::GetFrameHeight() + style.ItemSpacing.x * 3.f + ImGui::CalcTextSize("gradientBottom").x);
    ImGui::SetNextItemWidth(-1.f);
    // An inherited value is shown greyed out, and the `own` tests below keep it from being written
    // into the type.
    if (!own) ImGui::BeginDisabled();
    bool changed = false;
    switch (f.kind) {
        case UiStyleFieldInfo::Kind::Colour: {
            const Color c = own ? type.style.*f.colour : inherited.*f.colour;
            float v[4] = {c.r, c.g, c.b, c.a};
            if (ImGui::ColorEdit4("##value", v, ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_AlphaPreviewHalf) && own) {
                type.style.*f.colour = {v[0], v[1], v[2], v[3]};
                changed = true;
            }
            break;
        }
        case UiStyleFieldInfo::Kind::Number: {
            float v = own ? type.style.*f.number : inherited.*f.number;
            if (ImGui::DragFloat("##value", &v, 0.5f, f.min, f.max, "%.1f") && own) {
                // DragFloat limits dragging, but a value typed in with Ctrl+click can pass the
                // limits, so it is clamped here: with a maximum of 40, typing 55 stores 40.
                type.style.*f.number = v < f.min ? f.min : v > f.max ? f.max : v;
                changed = true;
            }
            break;
        }
        case UiStyleFieldInfo::Kind::Flag: {
            bool v = own ? type.style.*f.flag : inherited.*f.flag;
            if (ImGui::Checkbox("##value", &v) && own) {
                type.style.*f.flag = v;
                changed = true;
            }
            break;
        }
    }
    if (!own) ImGui::EndDisabled();
    if (changed) theme.Touch();
    ImGui::PopID();
}
}  // namespace

bool ThemeEditor::SetOwn(UiTheme& theme, const std::string& name, UiStyleField field, bool own) {
    UiTheme::Type* type = theme.MutableType(name);
    if (!type) return false;
    // Copies the shown value before the field is marked, while Resolve still yields the inherited
    // one. If the base gives 12 and the type's unused slot holds 0, ticking stores 12 and the look
    // doesn't jump. A field that is already set keeps its value.
    if (own && !type->style.IsSet(field)) {
        UiStyle shown;
        theme.Resolve(name, shown);
        for (const UiStyleFieldInfo& f : UiStyleFields()) {
            if (f.field != field) continue;
            switch (f.kind) {
                case UiStyleFieldInfo::Kind::Colour: type->style.*f.colour = shown.*f.colour; break;
                case UiStyleFieldInfo::Kind::Number: type->style.*f.number = shown.*f.number; break;
                case UiStyleFieldInfo::Kind::Flag: type->style.*f.flag = shown.*f.flag; break;
            }
        }
    }
    // Unticking clears only the mark; the old value stays in its slot until the next tick
    // overwrites it.
    type->style.MarkSet(field, own);
    theme.Touch();
    return true;
}

void ThemeEditor::SetStore(Store store) { g_Store = std::move(store); }
const ThemeEditor::Store& ThemeEditor::store() { return g_Store; }

bool ThemeEditor::Save(std::string& message) {
    // Either callback may be empty, and calling an empty std::function throws, so report it
    // through the message instead.
    if (!g_Store.save) {
        message = "Nothing to save to: the game installed no theme file";
        return false;
    }
    return g_Store.save(UiTheme::Global(), message);
}

bool ThemeEditor::Revert(std::string& message) {
    if (!g_Store.reload) {
        message = "Nothing to reload: the game installed no theme file";
        return false;
    }
    return g_Store.reload(UiTheme::Global(), message);
}

void ThemeEditor::Draw(bool* open) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.1f, io.DisplaySize.y * 0.3f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.85f, io.DisplaySize.y * 0.6f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("UI theme", open)) {
        // ImGui needs End after every Begin, even one that returned false, hence the End before
        // each early return.
        ImGui::End();
        return;
    }
    UiTheme& theme = UiTheme::Global();
    if (ImGui::Button("Save")) Save(g_Message);
    ImGui::SameLine();
    if (ImGui::Button("Revert")) Revert(g_Message);
    ImGui::SameLine();
    ImGui::TextDisabled("%s", g_Store.where.empty() ? "(no file)" : g_Store.where.c_str());
    if (!g_Message.empty()) ImGui::TextWrapped("%s", g_Message.c_str());
    ImGui::Separator();

    if (theme.types().empty()) {
        ImGui::TextDisabled("The theme has no type.");
        ImGui::End();
        return;
    }
    // The selection is kept by name and checked after the Revert button, so if a reload removed
    // that type the first one takes over. The empty check above makes front() valid.
    if (!theme.FindType(g_Selected)) g_Selected = theme.types().front().name;
    if (ImGui::BeginCombo("Type", g_Selected.c_str())) {
        for (const UiTheme::Type& t : theme.types())
            if (ImGui::Selectable(t.name.c_str(), t.name == g_Selected)) g_Selected = t.name;
        ImGui::EndCombo();
    }
    UiTheme::Type* type = theme.MutableType(g_Selected);
    ImGui::Text("Base: %s", type->base.empty() ? "(none)" : type->base.c_str());

    // What the type shows for each field it does not set: its base's style.
    UiStyle inherited;
    if (!type->base.empty()) theme.Resolve(type->base, inherited);
    UiStyle resolved;
    theme.Resolve(type->name, resolved);
    Color fill;
    if (FillOf(resolved, fill)) {
        const float ratio = ContrastRatio(resolved.textColor, fill);
        // The test uses the unrounded ratio, so 4.46 prints as 4.5 but is still red.
        ImGui::TextColored(ratio >= 4.5f ? ImVec4(0.4f, 0.9f, 0.5f, 1.f) : ImVec4(1.f, 0.45f, 0.4f, 1.f),
                           "Text over its fill: %.1f : 1 (4.5 wanted)", static_cast<double>(ratio));
    }
    ImGui::Separator();
    // These rows come after the contrast line, so an edit made here shows in that ratio on the
    // next frame.
    for (const UiStyleFieldInfo& f : UiStyleFields()) FieldRow(theme, *type, f, type->base.empty() ? UiStyle{} : inherited);
    ImGui::End();
}
