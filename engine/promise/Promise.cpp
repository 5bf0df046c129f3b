/*
 * Holds the non-template logging of promises: an error for an unhandled rejection, a warning for a
 * repeated settle.
 */
#include "engine/promise/Promise.h"

#include "engine/core/Log.h"

namespace promise_detail {

void ReportUnhandled(const PromiseError& error) { Debug::LogError("Unhandled promise rejection: " + error.message()); }

void ReportSettledTwice(const char* what) {
    Debug::LogWarning(std::string("Promise already settled: ") + what + " ignored");
}

}  // namespace promise_detail
