// The browser build's side of the page (web/): the canvas the page lays out,
// and the save folder that the page keeps in the browser's own storage
// (IndexedDB). The page loads that folder before the game starts; the game
// asks the page to store it again after each frame in which the settings
// store committed a write, and when the page is hidden or closed.
//
// Only the browser build has these; the desktop keeps its store on disk.
#pragma once
#ifdef __EMSCRIPTEN__

namespace WebPage {
// The canvas's size in CSS pixels as the page laid it out (portrait, inside
// the phone's safe areas); 540 x 960 when the page gives none.
void CanvasSize(int& width, int& height);
// After each frame: when the settings store committed writes since the last
// copy, and no batch of writes is open, the save folder is copied to the
// browser's storage (at most one copy under way; one more follows it).
void AfterFrame();
// The page is hidden or closing: the store is made durable and copied now.
void SaveNow();
}  // namespace WebPage

#endif
