/*
 * Owns one SDL texture together with its size: the destructor destroys it, and a move hands it
 * over, leaving the source null and 0 by 0.
 */
#include "engine/render/Texture.h"

#include <utility>

#include <SDL.h>

namespace engine {

Texture::Texture(SDL_Texture* native, int width, int height) noexcept
    : m_native(native), m_width(width), m_height(height) {}

Texture::~Texture() {
    if (m_native != nullptr) SDL_DestroyTexture(m_native);
}

Texture::Texture(Texture&& other) noexcept
    : m_native(std::exchange(other.m_native, nullptr)),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Moving onto itself would destroy the texture and then store the dead pointer again.
    if (this != &other) {
        if (m_native != nullptr) SDL_DestroyTexture(m_native);
        m_native = std::exchange(other.m_native, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
    }
    return *this;
}

}  // namespace engine
