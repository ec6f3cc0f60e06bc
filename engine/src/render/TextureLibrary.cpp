/*
 * Loads pictures by name on first request and keeps them as long as the library lives. A miss in
 * the table turns the name into a path, checks the file and lets SDL_image load it through the
 * stored renderer. The outcome, texture or null, goes into the table, so later requests for that
 * name touch no file.
 */
#include "engine/render/TextureLibrary.h"

#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

namespace engine {

struct TextureLibrary::Impl {
    // Not owned; it must outlive the textures, since SDL destroys a renderer's textures along with
    // it.
    SDL_Renderer* renderer = nullptr;
    // A null entry remembers a name that could not be loaded, so it is tried and logged once.
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
};

TextureLibrary::TextureLibrary(SDL_Renderer* renderer) : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
}

TextureLibrary::~TextureLibrary() = default;

// The pointer stays valid until the library is destroyed: entries are not removed, and a rehash
// moves no Texture.
const Texture* TextureLibrary::Find(std::string_view name) {
    const std::string key(name);
    if (auto it = m_impl->textures.find(key); it != m_impl->textures.end()) return it->second.get();
    std::unique_ptr<Texture> texture;
    const std::string path = "Textures/" + key + (key.find('.') == std::string::npos ? ".png" : "");
    const auto file = Resources::Resolve(path);
    // SDL_image opens what it is given: a named pipe would block it and a device never end.
    std::error_code ec;
    // The link itself is looked at, so a dangling link counts as present and is reported with the
    // reason from CheckRegularFile.
    const bool present = file && std::filesystem::exists(std::filesystem::symlink_status(*file, ec));
    if (!present) {
        log::Warn("no picture file for the texture '{}' (looked for {}); it is not drawn", key, path);
    } else if (auto reason = CheckRegularFile(*file, MAX_BINARY_FILE_BYTES)) {
        log::Warn("the picture {} cannot be read: {}; it is not drawn", file->string(), *reason);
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
