// Pointer events of the UI. Any component can receive them by deriving from
// the handler interfaces below; the UI system delivers them each frame from
// Input:
//   press    OnPointerDown on the top-most element under the pointer, or the
//            nearest parent of it that handles presses
//   release  OnPointerUp on the element that took the press, and
//            OnPointerClick when the pointer is still over it
//   drag     once the pointer has moved dragThreshold pixels, the nearest
//            drag handler above the pressed element gets OnBeginDrag, then
//            OnDrag every move and OnEndDrag on release; the pressed element
//            gets OnPointerUp at once and no click (a drag is not a tap)
// Every component on the receiving object that implements the interface is
// called, in component order.
#pragma once
#include "engine/core/Math.h"

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous event
    GameObject* pointerPress = nullptr;   // the object that took the press
    GameObject* pointerCurrentRaycast = nullptr;  // top-most element under the pointer
    bool dragging = false;
    int button = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
