// Keeps its children `margins` canvas units inside its edges; each child
// fills the inner rectangle or sits in it by its own flags (a card's
// padding, a button's label). Minimum size: the largest child's plus the
// margins.
#pragma once
#include "engine/ui/Container.h"

struct Margins {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool operator==(const Margins&) const = default;
    static Margins All(float m) { return {m, m, m, m}; }
};

class MarginContainer : public Container {
public:
    const Margins& margins() const { return m_Margins; }
    void SetMargins(const Margins& m);

protected:
    // The margins applied: the set ones (a safe-area panel adds its insets).
    virtual Margins EffectiveMargins() { return m_Margins; }
    Vector2 ComputeMinimumSize() override;
    void Sort(const Rect& area) override;

private:
    Margins m_Margins;
};
