#include "engine/render/TextureLibrary.h"

#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

struct TextureLibrary::Impl {
    SDL_Renderer* renderer = nullptr;
    // A null entry remembers a name that could not be loaded, so it is tried and logged once.
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
};

TextureLibrary::TextureLibrary(SDL_Renderer* renderer) : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
}

TextureLibrary::~TextureLibrary() = default;

const Texture* TextureLibrary::Find(std::string_view name) {
    const std::string key(name);
    if (auto it = m_impl->textures.find(key); it != m_impl->textures.end()) return it->second.get();
    std::unique_ptr<Texture> texture;
    const std::string path = "Textures/" + key + (key.find('.') == std::string::npos ? ".png" : "");
    const auto file = Resources::Resolve(path);
    if (!file) {
        log::Warn("no picture file for the texture '{}' (looked for {}); it is not drawn", key, path);
    } else if (SDL_Texture* native = IMG_LoadTexture(m_impl->renderer, file->string().c_str()); native == nullptr) {
        log::Warn("cannot load the picture {}: {}; it is not drawn", file->string(), IMG_GetError());
    } else {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(native, nullptr, nullptr, &w, &h);
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
        texture = std::make_unique<Texture>(native, w, h);
    }
    return m_impl->textures.emplace(key, std::move(texture)).first->second.get();
}

}  // namespace engine
