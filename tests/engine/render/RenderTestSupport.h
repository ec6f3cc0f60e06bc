#pragma once
// Helpers of the drawing tests: an off-screen renderer, emoji texts by code point, pixel checks.

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/RenderTypes.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Utf8.h"
#include "engine/resources/Resources.h"

namespace render_test {

inline std::string Utf8(std::initializer_list<char32_t> codePoints) {
    std::string text;
    for (char32_t cp : codePoints) engine::utf8::Append(text, cp);
    return text;
}

/// An off-screen renderer over the build's packaged resources; needs no display.
inline std::unique_ptr<engine::SdlRenderer> MakeOffscreen(engine::RendererSettings settings = {}) {
    engine::Resources::LocateDefaultRoot();
    settings.offscreen = true;
    auto result = engine::SdlRenderer::Create(settings);
    EXPECT_TRUE(result) << result.error;
    return std::move(result.renderer);
}

/// Spread between the strongest and weakest channel: 0 for greys, large for vivid colours.
inline int Saturation(engine::Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); }

inline bool Near(engine::Rgba8 p, engine::Rgba8 expected, int tolerance = 3) {
    return std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
           std::abs(p.b - expected.b) <= tolerance;
}

/// Counts the pixels of a rectangle of the image that pass `test`.
template <typename Test>
int CountPixels(const engine::Image& image, engine::RectInt area, Test&& test) {
    int count = 0;
    for (int y = std::max(0, area.y); y < std::min(image.height, area.y + area.h); ++y) {
        for (int x = std::max(0, area.x); x < std::min(image.width, area.x + area.w); ++x) {
            if (test(image.At(x, y))) ++count;
        }
    }
    return count;
}

}  // namespace render_test
