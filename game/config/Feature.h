// One feature flag: the answer of its predicate, asked afresh on every query,
// or, for a flag without one, the value stored with the configuration.
#pragma once
#include <functional>

class Feature {
public:
    explicit Feature(std::function<bool()> isEnabledFunc = {}, bool isEnabled = false)
        : _isEnabledFunc(std::move(isEnabledFunc)), _isEnabled(isEnabled) {}

    bool IsEnabled() const { return _isEnabledFunc ? _isEnabledFunc() : _isEnabled; }

private:
    std::function<bool()> _isEnabledFunc;
    bool _isEnabled = false;
};
