// Base of the two numbered gates (multiplier "X3", subtractor "-2"): the
// gate's number, the text that shows it (or "??" while a mystery gate hides
// it), the text's bounce on every use and the mystery reveal.
//
// Gate number rule: index = m_indexColor x (list length - 1), rounded to
// the nearest integer with ties to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2); the
// number is the list's entry at that index.
#pragma once
#include <string>
#include <vector>

#include "game/gameplay/obstacles/Obstacle.h"

class Text;

class Operator : public Obstacle {
public:
    static constexpr const char* kHiddenText = "??";

    Text* m_operatorText = nullptr;
    std::string m_prefixOperator;  // "X" or "-", set by Init
    int m_operator = 1;            // the gate's number, never below 0

    // The entry of `list` that `indexColor` picks (the rule above); `fallback` for an empty list.
    static int GateNumber(float indexColor, const std::vector<int>& list, int fallback);

    // number = max(_newValue, 0); shows "??" while hidden, else prefix and number.
    void UpdateOperator(int _newValue);
    // Bounces the text: x1.5 over 0.1 s and back.
    void AnimateText();
    // Only while hidden: shows the number, plays the cover away.
    void RevealMysterie();

    // What the number text shows now.
    const std::string& ShownText() const;

protected:
    // The gate's number drawn from `list` by the chosen look's m_indexColor.
    int DrawNumber(const std::vector<int>& list) const;
    // Scales the number's label to the gate: as big as the gate's height
    // and width allow, within reason.
    void FitLabel();

private:
    std::string m_Shown;
    // The text's own scale, which every bounce starts from and returns to.
    Vector3 m_TextRest = Vector3::one();
    bool m_HasTextRest = false;
    // The label canvas's own scale (canvas units to world units).
    Vector3 m_LabelRest = Vector3::one();
    bool m_HasLabelRest = false;
};
