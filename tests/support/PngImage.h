#pragma once
// Reading a PNG written by the game back into pixels, for tests that check screenshots.

#include <filesystem>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/RenderTypes.h"

namespace test_support {

/// The pixels of a PNG file, row by row from the top; nothing when it cannot be read.
inline std::optional<engine::Image> LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    engine::Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const engine::Rgba8*>(
            static_cast<const void*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch));
        std::copy(row, row + rgba->w, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace test_support
