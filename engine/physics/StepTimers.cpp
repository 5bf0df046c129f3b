// Box2D times every step, and every island of every step, with b2Timer, which
// reads the wall clock (gettimeofday) several times per island; the figures
// only fill b2World::GetProfile, which the game never reads. With a few
// hundred balls that never sleep, each its own island, those clock reads were
// about 3 % of a headless run.
//
// The packaged library has no switch for them, but it calls b2Timer through
// its procedure linkage table, so these definitions, linked into the program,
// take the place of the library's own: the timers read nothing and report 0.
// Nothing else in the simulation changes. tests/engine/physics checks that
// the stand-ins are the ones in use.
#include <box2d/b2_timer.h>

// The timer's fields are those Box2D's header declares for the platform.
#if defined(__linux__) || defined(__APPLE__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
#else
b2Timer::b2Timer() {}
#endif

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.f; }

#include "engine/physics/StepTimers.h"

bool StepTimers::Linked() { return true; }
