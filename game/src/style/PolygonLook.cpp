#include "game/style/PolygonLook.h"

#include <cmath>

namespace game {
namespace {

// A fill narrower than this draws nothing rather than a sliver of a polygon.
constexpr float SMALLEST_FILL = 0.001f;
// Canvas units.
constexpr float SMALLEST_SIZE = 0.5f;

}  // namespace

void PolygonLook::Setup(const Parts& parts) {
    m_image = parts.image;
    m_button = parts.button;
    m_polygon = parts.polygon;
    m_stylizer = parts.stylizer;
    m_rounding = parts.rounding;
    m_fillRect = parts.fillRect;
    m_hasDisabledLook = parts.disabledLook != nullptr;
    if (m_hasDisabledLook) m_disabledLook = *parts.disabledLook;
    m_showingDisabled = false;
    if (parts.look == nullptr) return;
    m_look = *parts.look;
    Wear(m_look);
    Sync();
}

void PolygonLook::Wear(const UiLook& look) {
    auto* polygon = m_polygon.Get();
    if (polygon == nullptr) return;
    polygon->SetVerticesSettings(look.vertices);
    if (auto* stylizer = m_stylizer.Get()) stylizer->style(look.style);
    if (auto* rounding = m_rounding.Get()) rounding->style(look.rounding);
}

void PolygonLook::Sync() {
    auto* polygon = m_polygon.Get();
    if (polygon == nullptr) return;

    bool visible = true;
    if (auto* image = m_image.Get()) {
        // A picture given to the image later is the image's to show: the look steps aside.
        if (!image->GetSprite().IsEmpty()) {
            if (!image->Enabled()) image->SetEnabled(true);
            if (polygon->Enabled()) polygon->SetEnabled(false);
            return;
        }
        const engine::Color color = image->GetColor();
        const engine::Color wanted = m_look.tint ? color : engine::Color::White().WithAlpha(color.a);
        if (polygon->GetColor() != wanted) polygon->SetColor(wanted);

        if (auto* fill = m_fillRect.Get();
            fill != nullptr && image->GetFillMethod() == engine::ui::FillMethod::Horizontal) {
            const float amount = image->FillAmount();
            const bool fromRight = image->FillOrigin() == engine::ui::Image::ORIGIN_RIGHT;
            const engine::Vec2 min{fromRight ? 1.0f - amount : 0.0f, 0.0f};
            const engine::Vec2 max{fromRight ? 1.0f : amount, 1.0f};
            // Setting the same anchors again would still rebuild the mesh.
            if (fill->AnchorMin() != min || fill->AnchorMax() != max) fill->SetAnchors(min, max);
            visible = amount > SMALLEST_FILL;
        }
    }
    // A bar at 0 has no width; a polygon without area has no outline to draw.
    if (const auto* rect = polygon->GetRectTransform()) {
        const engine::Vec2 size = rect->Size();
        visible = visible && size.x >= SMALLEST_SIZE && size.y >= SMALLEST_SIZE;
    }
    if (polygon->Enabled() != visible) polygon->SetEnabled(visible);

    if (const auto* button = m_button.Get(); button != nullptr && m_hasDisabledLook) {
        const bool disabled = !button->Interactable();
        if (disabled != m_showingDisabled) {
            m_showingDisabled = disabled;
            Wear(disabled ? m_disabledLook : m_look);
        }
    }
}

}  // namespace game
