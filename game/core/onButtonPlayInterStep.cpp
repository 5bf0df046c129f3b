/*
 * Calls the ResumeGame hook on press; does nothing while none is installed.
 */
#include "game/core/onButtonPlayInterStep.h"

#include "game/core/CoreHooks.h"

void onButtonPlayInterStep::OnPointerDown(const PointerEventData& /*e*/) {
    if (CoreHooks::ResumeGame) CoreHooks::ResumeGame();
}
