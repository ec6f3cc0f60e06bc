#pragma once
// A texture owned by the drawing layer.

#include <cstddef>

struct SDL_Texture;

namespace engine {

/// Owns one SDL texture. It belongs to the renderer that made it and must be released before it.
class Texture {
public:
    Texture() = default;
    /// Takes ownership of `native`.
    Texture(SDL_Texture* native, int width, int height) noexcept;
    ~Texture();

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Native() const { return m_native; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Memory the texels take, assuming four bytes each.
    std::size_t Bytes() const { return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4u; }
    explicit operator bool() const { return m_native != nullptr; }

private:
    SDL_Texture* m_native = nullptr;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace engine
