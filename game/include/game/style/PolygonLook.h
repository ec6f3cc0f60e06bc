#pragma once
// Keeps a look's polygon in step with the flat image it replaced and the button it draws.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/style/UiLooks.h"
#include "qmodules/polygons/ProceduralPolygon.h"
#include "qmodules/polygons/Stylizers.h"

namespace game {

/// Made by `UiLooks::Apply`. Every frame before drawing: the polygon takes the image's opacity
/// (or its whole colour for a tinting look), a fill look's polygon spans the image's fill
/// amount, and a button shows its disabled look while it cannot be pressed.
class PolygonLook : public engine::Component {
public:
    struct Parts {
        const UiLook* look = nullptr;
        const UiLook* disabledLook = nullptr;
        engine::ui::Image* image = nullptr;
        engine::ui::Button* button = nullptr;
        qmodules::polygons::ProceduralPolygon* polygon = nullptr;
        qmodules::polygons::ProceduralPolygonStylizer* stylizer = nullptr;
        qmodules::polygons::RoundingStylizer* rounding = nullptr;
        /// The rectangle a fill look stretches; null for other looks.
        engine::ui::RectTransform* fillRect = nullptr;
    };

    void Setup(const Parts& parts);
    /// Brings the polygon up to date now (also done every frame).
    void Sync();

    bool ShowsDisabledLook() const { return m_showingDisabled; }

protected:
    void LateUpdate() override { Sync(); }

private:
    void Wear(const UiLook& look);

    UiLook m_look;
    UiLook m_disabledLook;
    bool m_hasDisabledLook = false;
    bool m_showingDisabled = false;
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<qmodules::polygons::ProceduralPolygon> m_polygon;
    engine::Ref<qmodules::polygons::ProceduralPolygonStylizer> m_stylizer;
    engine::Ref<qmodules::polygons::RoundingStylizer> m_rounding;
    engine::Ref<engine::ui::RectTransform> m_fillRect;
};

}  // namespace game
