// The game's debug options: named actions (and text settings) that the
// debug panel lists and runs on demand. The registry works headless, so the
// options can be run from tests and tools too.
//
//   DebugOptions::Register("Reload level", [] { SceneManager::LoadScene("launcher_01"); });
//   DebugOptions::Register("Add 100 coins", [this] { ... }, this);  // dropped when `this` dies
//   DebugOptions::Run("Reload level");
//
// Registering a name again replaces its action and keeps its place in the list.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Object;
struct LifeToken;

class DebugOptions {
public:
    struct Option {
        std::string name;
        std::function<void()> action;
        // A text option holds a value edited in the panel and passed to `apply`.
        bool isText = false;
        std::string text;
        std::function<void(const std::string&)> apply;
        std::shared_ptr<LifeToken> owner;  // null: lives until unregistered
        bool hasOwner = false;
    };

    static void Register(const std::string& name, std::function<void()> action, const Object* owner = nullptr);
    static void RegisterText(const std::string& name, std::string initial, std::function<void(const std::string&)> apply,
                             const Object* owner = nullptr);
    static bool Unregister(const std::string& name);
    static bool Has(const std::string& name);
    // Runs an action option (or applies a text option with its current text);
    // false when there is no live option of that name.
    static bool Run(const std::string& name);
    // Sets a text option's text (the panel's edit box does this).
    static bool SetText(const std::string& name, const std::string& text);
    // Names of the live options, in registration order.
    static std::vector<std::string> Names();
    // The live options, in registration order (options whose owner died are dropped first).
    static std::vector<Option>& Options();
    static void Clear();
};
