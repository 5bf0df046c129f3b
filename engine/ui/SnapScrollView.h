// A scroll list that always comes to rest with one entry centred (the shop's
// drawers). Put it on the viewport element; the entries are the active
// children of `content` (the viewport's first child when left empty), laid
// out in sibling order along the axis with `spacing` between them (first
// entry left, or top for a vertical list). Give the viewport a graphic (the
// UI builder adds a clear image) so drags between entries are caught, and a
// RectMask2D to clip entries outside it.
//
//   StartArranging()  lays the entries out and follows drags and scrolls each frame
//   StopArranging()   freezes the list where it is; drags are ignored
//   ScrollTo(i)       centres entry i at once (also while not arranging),
//   ScrollTo(i, true) or slides there
//   Next(), Previous()  slide one entry forward or back (clamped at the ends)
// After a drag the list slides to the entry nearest to where the flick would
// carry it. onCentredEntryChanged tells which entry is centred whenever that
// changes. Times are unscaled, so the list moves while the game is paused.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

class RectTransform;

class SnapScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    Ref<RectTransform> content;
    float spacing = 0.f;      // canvas units between entries
    float snapSpeed = 12.f;   // how fast a slide closes in, per second
    float flickTime = 0.15f;  // seconds of the release velocity a flick carries on
    Event<int> onCentredEntryChanged;

    void StartArranging();
    void StopArranging();
    bool isArranging() const { return m_Arranging; }

    void ScrollTo(int index, bool animate = false);
    void Next();
    void Previous();

    int entryCount();
    // The entry nearest the centre now, -1 when there are none.
    int centredIndex() const { return m_Centred; }
    // The entry the list is sliding to or resting on.
    int targetIndex() const { return m_Target; }
    bool isSettled() const;
    // Scroll distance from the first entry's centre, canvas units.
    float scrollPosition() const { return m_Position; }

    // Lays the entries out now.
    void Arrange();

    void Update() override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    RectTransform* Content();
    void Apply();
    int NearestIndex(float position) const;
    float MaxPosition() const { return m_Centres.empty() ? 0.f : m_Centres.back(); }

    bool m_Arranging = false;
    bool m_Dragging = false;
    float m_Position = 0.f;
    float m_Velocity = 0.f;
    int m_LastDragFrame = -100;
    int m_Target = 0;
    int m_Centred = -1;
    std::vector<float> m_Centres;  // entry centres along the list
};
