#include "BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::detail {

#ifdef __EMSCRIPTEN__

std::optional<PixelRect> BrowserSafeArea(Vec2Int output) {
    // The page's #safe-area element has the insets as its padding (CSS env(safe-area-inset-*)).
    // clang-format off
    const double top = EM_ASM_DOUBLE({ const e = document.getElementById('safe-area'); return e ? parseFloat(getComputedStyle(e).paddingTop) || 0 : 0; });
    const double right = EM_ASM_DOUBLE({ const e = document.getElementById('safe-area'); return e ? parseFloat(getComputedStyle(e).paddingRight) || 0 : 0; });
    const double bottom = EM_ASM_DOUBLE({ const e = document.getElementById('safe-area'); return e ? parseFloat(getComputedStyle(e).paddingBottom) || 0 : 0; });
    const double left = EM_ASM_DOUBLE({ const e = document.getElementById('safe-area'); return e ? parseFloat(getComputedStyle(e).paddingLeft) || 0 : 0; });
    const double cssWidth = EM_ASM_DOUBLE({ return Module.canvas ? Module.canvas.getBoundingClientRect().width : 0; });
    // clang-format on
    if (cssWidth <= 0.0 || output.x <= 0 || output.y <= 0) return std::nullopt;
    const double scale = static_cast<double>(output.x) / cssWidth;
    const auto px = [scale](double css) { return static_cast<float>(css * scale); };
    const float x = px(left);
    const float y = px(bottom);  // the safe area's rectangle counts from the bottom of the screen
    const float w = static_cast<float>(output.x) - px(left) - px(right);
    const float h = static_cast<float>(output.y) - px(top) - px(bottom);
    if (w <= 0.0f || h <= 0.0f) return std::nullopt;
    return PixelRect{x, y, w, h};
}

float BrowserPixelRatio() { return static_cast<float>(emscripten_get_device_pixel_ratio()); }

void BrowserFirstFrameShown() {
    EM_ASM({
        if (typeof window.daymergeFirstFrame === 'function') window.daymergeFirstFrame();
    });
}

void BrowserStorageSaved() {
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.warn('stored settings: copying to the browser storage failed: ' + err);
        });
    });
}

bool BrowserOpenUrl(const char* url) {
    return EM_ASM_INT(
               {
                   const opened = window.open(UTF8ToString($0), '_blank', 'noopener');
                   return opened ? 1 : 0;
               },
               url) != 0;
}

#else

std::optional<PixelRect> BrowserSafeArea(Vec2Int /*output*/) { return std::nullopt; }
float BrowserPixelRatio() { return 1.0f; }
void BrowserFirstFrameShown() {}
void BrowserStorageSaved() {}
bool BrowserOpenUrl(const char* /*url*/) { return false; }

#endif

}  // namespace engine::detail
