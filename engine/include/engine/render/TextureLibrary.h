#pragma once
// Picture files of the packaged resources, loaded once into textures by name.

#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine {

class Texture;

/// Textures named by their resource path under `Textures/` ("Background" or "Background.png"
/// finds resources/Textures/Background.png). A missing or unreadable file is logged once and
/// answers null. Must be destroyed before the renderer it was made with.
class TextureLibrary {
public:
    explicit TextureLibrary(SDL_Renderer* renderer);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    const Texture* Find(std::string_view name);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
