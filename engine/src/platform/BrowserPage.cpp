/*
 * Connects the engine to the web page around it: small JavaScript functions read the page's layout
 * or notify it, and the C++ functions wrap them with the engine's types. In other builds the same
 * functions exist as stubs with neutral results, so callers need no platform checks of their own.
 */
#include "BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine::detail {

#ifdef __EMSCRIPTEN__

// The page's #safe-area element has the insets as its padding (CSS env(safe-area-inset-*)); side
// 0 is the top, then right, bottom, left, in CSS pixels.
EM_JS(double, daymerge_page_inset, (int side), {
    const e = document.getElementById('safe-area');
    if (!e) return 0;
    const style = getComputedStyle(e);
    const value = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ][side];
    return parseFloat(value) || 0;
});

// The width as laid out in CSS pixels, which can differ from the canvas's drawing size; 0 when
// there is no canvas.
EM_JS(double, daymerge_canvas_css_width, (),
      { return Module.canvas ? Module.canvas.getBoundingClientRect().width : 0; });

EM_JS(void, daymerge_first_frame_shown, (), {
    if (typeof window.daymergeFirstFrame == 'function') window.daymergeFirstFrame();
});

// The status is stored on the window before the handler is looked up, so a page without a handler
// can still read it afterwards.
EM_JS(void, daymerge_run_ended, (int status), {
    window.daymergeRunStatus = status;
    if (typeof window.daymergeRunEnded == 'function') window.daymergeRunEnded(status);
});

// The false argument means copying from the in-memory file system to the lasting storage, not
// back. The copy runs asynchronously, and a failure is only logged to the console.
EM_JS(void, daymerge_sync_storage, (), {
    FS.syncfs(
        false, function(err) {
            if (err) console.warn('stored settings: copying to the browser storage failed: ' + err);
        });
});

EM_JS(int, daymerge_open_url, (const char* url),
      { return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0; });

// Converts the insets from CSS pixels to output pixels. With an output of 1170 x 2532 and a canvas
// 390 CSS pixels wide the scale is 3, so insets of 47 at the top and 34 at the bottom become 141
// and 102, giving the rectangle {0, 102, 1170, 2289}. The one scale, taken from the width, serves
// both directions.
std::optional<PixelRect> BrowserSafeArea(Vec2Int output) {
    const double cssWidth = daymerge_canvas_css_width();
    if (cssWidth <= 0.0 || output.x <= 0 || output.y <= 0) return std::nullopt;
    const double scale = static_cast<double>(output.x) / cssWidth;
    const auto inset = [scale](int side) { return static_cast<float>(daymerge_page_inset(side) * scale); };
    const float top = inset(0), right = inset(1), bottom = inset(2), left = inset(3);
    // The safe area's rectangle counts from the bottom-left corner of the screen.
    const float w = static_cast<float>(output.x) - left - right;
    const float h = static_cast<float>(output.y) - top - bottom;
    // Insets that leave no area give no safe area at all rather than an empty or negative
    // rectangle.
    if (w <= 0.0f || h <= 0.0f) return std::nullopt;
    return PixelRect{left, bottom, w, h};
}

float BrowserPixelRatio() { return static_cast<float>(emscripten_get_device_pixel_ratio()); }
void BrowserFirstFrameShown() { daymerge_first_frame_shown(); }
void BrowserStorageSaved() { daymerge_sync_storage(); }
void BrowserRunEnded(int status) { daymerge_run_ended(status); }
bool BrowserOpenUrl(const char* url) { return daymerge_open_url(url) != 0; }

#else

std::optional<PixelRect> BrowserSafeArea(Vec2Int /*output*/) { return std::nullopt; }
float BrowserPixelRatio() { return 1.0f; }
void BrowserFirstFrameShown() {}
void BrowserStorageSaved() {}
void BrowserRunEnded(int /*status*/) {}
bool BrowserOpenUrl(const char* /*url*/) { return false; }

#endif

}  // namespace engine::detail
