/*
 * Turns a slash-separated path into a game object, checks that a touch at its centre would land on
 * it, and queues pointer events on ScriptedPointer. Tap, Press and Drag first go through Ready,
 * which finds the object, asks WhyNot for an obstacle and then takes the centre, so a refused
 * gesture queues nothing. The lookup and WhyNot report failure as plain text, which Refuse or
 * WhyNotReady prefixes with the path. Press and Drag leave their last point in g_Pressed, and
 * Release lifts the pointer there, so it belongs after a Press.
 */
#include "engine/ui/UIDriver.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace {

// Where the last Press went down (or its drag moved to).
Vector2 g_Pressed;

// Empty segments are kept so that FindIn can reject them: "A/" gives "A" and "", and an empty path
// gives one empty part. The result therefore has at least one entry, which makes parts[0] valid.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= path.size()) {
        size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return parts;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Sets `error` (or logs it when nobody asked) and returns false.
bool Refuse(const std::string& path, const std::string& what, std::string* error) {
    std::string message = "UI driver: " + Quote(path) + ": " + what;
    if (error) *error = message;
    else Debug::LogError(message);
    return false;
}

// Climbs the parents and puts each name in front, giving the full path from the root as messages
// show it.
std::string NameOf(const GameObject* go) {
    std::string name = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) name = t->gameObject()->name() + "/" + name;
    return name;
}

// Walks down from a root canvas one name at a time, without regard to active state. `why` is
// written only when null is returned.
GameObject* FindIn(const std::string& path, std::string& why) {
    const std::vector<std::string> parts = Split(path);
    for (const std::string& p : parts)
        if (p.empty()) {
            why = "a path is a canvas name then child names, separated by single '/'";
            return nullptr;
        }
    GameObject* root = nullptr;
    for (Canvas* c : Canvas::all()) {
        // Only a canvas without a parent can start a path; a nested canvas is reached as an
        // ordinary child.
        if (!c || c->transform()->parent() || c->gameObject()->name() != parts[0]) continue;
        // An ambiguous root is refused instead of picking one by list order.
        if (root && root != c->gameObject()) {
            why = "two screen canvases are named " + Quote(parts[0]);
            return nullptr;
        }
        root = c->gameObject();
    }
    if (!root) {
        why = "no screen canvas named " + Quote(parts[0]);
        return nullptr;
    }
    GameObject* at = root;
    for (size_t i = 1; i < parts.size(); ++i) {
        GameObject* next = nullptr;
        // Among siblings with the same name the first child wins, unlike root canvases, where a
        // duplicate is an error.
        for (Transform* child : at->transform()->children())
            if (child->gameObject()->name() == parts[i]) {
                next = child->gameObject();
                break;
            }
        if (!next) {
            std::string names;
            for (Transform* child : at->transform()->children())
                names += (names.empty() ? "" : ", ") + Quote(child->gameObject()->name());
            why = "no child " + Quote(parts[i]) + " under " + Quote(NameOf(at)) +
                  (names.empty() ? " (it has no children)" : " (its children: " + names + ")");
            return nullptr;
        }
        at = next;
    }
    return at;
}

// Why the found control cannot be touched ("" when it can).
std::string WhyNot(GameObject* go) {
    if (!go->activeInHierarchy()) {
        GameObject* off = go;
        // Each inactive ancestor overwrites the last, so the message names the topmost one: with
        // both Panel and its parent View switched off, it reports View.
        for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
            if (!g->activeSelf()) off = g;
        return "hidden: " + Quote(NameOf(off)) + " is inactive";
    }
    float alpha = 1.f;
    bool blocks = true, interactable = true;
    std::string blocker, locker;
    // Group alphas multiply on the way up, while for blocked taps and interactability the nearest
    // offending object is the one remembered for the message.
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        if (auto* c = g->GetComponent<Canvas>(); c && !c->enabled()) return "hidden: the canvas " + Quote(NameOf(g)) + " is disabled";
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            alpha *= group->alpha;
            if (!group->blocksRaycasts && blocks) {
                blocks = false;
                blocker = NameOf(g);
            }
            if (!group->interactable && interactable) {
                interactable = false;
                locker = NameOf(g);
            }
            // The flag ends the climb only after this object's remaining groups have been counted.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    // The product is what counts: 0.5 under 0.5 gives 0.25 and passes, 0.5 under 0.01 gives 0.005
    // and is refused.
    if (alpha <= 0.01f) return "hidden: the canvas groups above it are transparent (alpha " + std::to_string(alpha) + ")";
    if (!blocks) return "hidden: the canvas group on " + Quote(blocker) + " lets taps through";
    if (!interactable) return "not interactable: the canvas group on " + Quote(locker) + " is not interactable";
    if (auto* s = go->GetComponent<Selectable>(); s && !s->IsInteractable()) return "not interactable";

    auto* rt = go->GetComponent<RectTransform>();
    Rect r;
    if (!rt || !rt->GetScreenRect(r)) return "not on a visible canvas";
    // Only the centre has to be on screen, since that is where the gestures touch; a control
    // partly over the edge still passes.
    const Vector2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    if (r.width <= 0.f || r.height <= 0.f || centre.x < 0.f || centre.y < 0.f ||
        centre.x >= static_cast<float>(Screen::width()) || centre.y >= static_cast<float>(Screen::height()))
        return "off screen";
    std::vector<UIRaycastResult> hits = UI::Raycast(centre);
    if (hits.empty()) return "takes no taps: nothing at its centre receives ray casts";
    GameObject* top = hits.front().gameObject;
    // A hit on a descendant counts as the control itself, so a label lying over its button does
    // not cover it.
    if (top != go && !top->transform()->IsChildOf(go->transform()))
        return "covered by " + Quote(NameOf(top)) + " at its centre";
    return "";
}

// `centre` is set only when this returns true, and the first obstacle found is the only one
// reported.
bool Ready(const std::string& path, Vector2& centre, std::string* error) {
    std::string why;
    GameObject* go = FindIn(path, why);
    if (!go) return Refuse(path, why, error);
    why = WhyNot(go);
    if (!why.empty()) return Refuse(path, why, error);
    return UIDriver::Centre(path, centre, error);
}

}  // namespace

GameObject* UIDriver::Find(const std::string& path, std::string* error) {
    std::string why;
    GameObject* go = FindIn(path, why);
    if (!go) Refuse(path, why, error);
    return go;
}

std::string UIDriver::WhyNotReady(const std::string& path) {
    std::string why;
    GameObject* go = FindIn(path, why);
    if (go) why = WhyNot(go);
    return why.empty() ? "" : "UI driver: " + Quote(path) + ": " + why;
}

// Asks less than Ready: a covered, transparent or off-screen control still gives its centre. `out`
// is untouched on failure.
bool UIDriver::Centre(const std::string& path, Vector2& out, std::string* error) {
    GameObject* go = Find(path, error);
    if (!go) return false;
    auto* rt = go->GetComponent<RectTransform>();
    Rect r;
    if (!rt || !go->activeInHierarchy() || !rt->GetScreenRect(r)) return Refuse(path, "not on a visible canvas", error);
    out = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return true;
}

bool UIDriver::WaitUntilReady(const std::string& path, float maxSeconds, std::string* error, float frameStep) {
    const double until = Time::realtimeSinceStartup() + static_cast<double>(maxSeconds);
    // A second limit beside the clock, rounded to the nearest frame plus one: 3 s at 1/60 s gives
    // 181 frames. `frameStep` must be above zero because it divides here.
    const int maxFrames = static_cast<int>(maxSeconds / frameStep + 0.5f) + 1;
    Engine::RunHeadlessUntil([&] { return IsReady(path) || Time::realtimeSinceStartup() > until + 1e-9; }, maxFrames,
                             frameStep);
    // Asked again after the run, so a control that is ready by the last frame succeeds even if the
    // time has run out.
    const std::string why = WhyNotReady(path);
    if (why.empty()) return true;
    // `why` already carries the driver prefix and the path, so the message skips Refuse, which
    // would add them twice.
    const std::string message = why + " (still, after " + std::to_string(maxSeconds) + " s)";
    if (error) *error = message;
    else Debug::LogError(message);
    return false;
}

// True means the tap has been queued, not that the control has reacted; frames must run before its
// effect shows.
bool UIDriver::Tap(const std::string& path, std::string* error, int holdFrames) {
    Vector2 centre;
    if (!Ready(path, centre, error)) return false;
    ScriptedPointer::Tap(centre, holdFrames);
    return true;
}

bool UIDriver::Press(const std::string& path, std::string* error) {
    Vector2 centre;
    if (!Ready(path, centre, error)) return false;
    g_Pressed = centre;
    // Queued for the coming frame, with the point saved above because Release takes no path.
    ScriptedPointer::DownAtFrame(Time::frameCount() + 1, centre);
    return true;
}

void UIDriver::Release() { ScriptedPointer::UpAtFrame(Time::frameCount() + 1, g_Pressed); }

bool UIDriver::Drag(const std::string& path, Vector2 delta, int frames, std::string* error) {
    Vector2 centre;
    if (!Ready(path, centre, error)) return false;
    // Stores where the drag ends, not where it starts: centre (200, 300) with delta (0, -150)
    // leaves (200, 150).
    g_Pressed = centre + delta;
    ScriptedPointer::Drag(centre, centre + delta, frames);
    return true;
}
