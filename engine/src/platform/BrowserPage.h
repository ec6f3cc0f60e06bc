#pragma once
// What the engine asks of the page it runs in, in the web build; elsewhere each call does nothing.

#include <optional>

#include "engine/platform/Platform.h"

namespace engine::detail {

/// True when the game runs in a browser page.
constexpr bool IN_BROWSER =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

/// The page's safe area (its safe-area insets taken from the drawing area of `output` pixels), or
/// nothing outside a browser.
std::optional<PixelRect> BrowserSafeArea(Vec2Int output);
/// Device pixels per CSS pixel, 1 outside a browser.
float BrowserPixelRatio();
/// Tells the page that the first frame is on the screen.
void BrowserFirstFrameShown();
/// Copies the stored-settings folder to the browser's lasting storage (IndexedDB) after a save.
void BrowserStorageSaved();
/// Tells the page that the game's frames have ended (a run that ends by itself), with its status.
void BrowserRunEnded(int status);
/// Opens a web page in a new tab; false outside a browser.
bool BrowserOpenUrl(const char* url);

}  // namespace engine::detail
