// Engine-internal: Box2D's step timers read no clock (see StepTimers.cpp).
#pragma once

namespace StepTimers {
// Referenced by the physics world so that the stand-in timers are always
// linked into a program that simulates; returns true.
bool Linked();
}  // namespace StepTimers
