// The UI system's and the canvas's side of a rect transform: the lookups an
// element keeps between frames, where it lands on screen, and keeping the
// Transform and the layout values in step. Only engine/ui calls these.
#pragma once
#include "engine/ui/RectTransform.h"

struct RectTransformInternal {
    using Lookups = RectTransform::Lookups;
    static const Lookups& lookups(const RectTransform& r) { return r.lookups(); }
    static ScreenFrame screenFrame(const RectTransform& r, const Canvas* root) { return r.screenFrame(root); }
    static ScreenFrame screenFrame(const RectTransform& r, const Canvas* root, const WorldPose& pose) {
        return r.screenFrame(root, pose);
    }
    static void SyncFromTransform(const RectTransform& r) { r.SyncFromTransform(); }
    static void WriteTransform(RectTransform& r) { r.WriteTransform(); }
    static void RelayoutSubtree(RectTransform& r) { r.RelayoutSubtree(); }
    static void SetDrivenSize(RectTransform& r, bool driven, Vector2 size = {}) { r.SetDrivenSize(driven, size); }
};
