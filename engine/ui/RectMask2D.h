// Clips the element's children to its rectangle, for drawing and for ray
// casts (a scroll list's viewport). Its own graphic is not clipped.
#pragma once
#include "engine/core/Component.h"

class RectMask2D : public Component {};
