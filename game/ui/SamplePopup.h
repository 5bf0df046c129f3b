// The gallery's "Popup": a plain popup (a title, a line, an OK button that
// closes it) opened through the game scene's popup service over the level,
// so the popup kit's look is pictured before any real popup uses it.
#pragma once
#include "engine/promise/Promise.h"

class SamplePopup {
public:
    static constexpr const char* kName = "Sample";

    // Asks the scene's popup service for it; the promise resolves once it has
    // closed (a pending promise when the scene has no service).
    static Promise<> Show();
    static void RegisterGallery();
};
