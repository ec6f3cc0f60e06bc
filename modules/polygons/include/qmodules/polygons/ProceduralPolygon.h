#pragma once
// The interface graphic that shows a procedural polygon: rounded corners, stroke, soft shadow.

#include <optional>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Graphic.h"
#include "qmodules/polygons/BodySettings.h"
#include "qmodules/polygons/MeshGenerator.h"
#include "qmodules/polygons/ShadowSettings.h"
#include "qmodules/polygons/ShapeGenerator.h"
#include "qmodules/polygons/StrokeSettings.h"
#include "qmodules/polygons/VerticesSettings.h"

namespace qmodules::polygons {

/// A graphic whose mesh is a convex polygon placed in its rectangle, built by `MeshGenerator`
/// and shared with every polygon of equal settings and size.
///
/// A new polygon is a white rectangle with a 3-unit black inner stroke and no shadow. Each
/// setter clamps what it is given (as the record's `OnValidate` does) and asks for the geometry
/// to be rebuilt; the mesh is fetched from the shared cache when the interface next draws or
/// reads it. The cached mesh is centred on the rectangle; a pivot elsewhere is applied to the
/// copy handed to the interface, never to the shared mesh.
///
/// The graphic's colour multiplies the whole mesh, so a button's pressed and disabled looks work
/// on a polygon as on an image. With a source image, the texture coordinates of the body run
/// over the rectangle (those of a tiled stroke once around the outline).
class ProceduralPolygon final : public engine::ui::Graphic {
public:
    using Corner = ShapeGenerator::Corner;

    ProceduralPolygon();
    ~ProceduralPolygon() override;

    const BodySettings& GetBodySettings() const { return m_body; }
    const StrokeSettings& GetStrokeSettings() const { return m_stroke; }
    const ShadowSettings& GetShadowSettings() const { return m_shadow; }
    const VerticesSettings& GetVerticesSettings() const { return m_vertices; }
    /// The picture that textures the mesh; empty for plain white.
    const engine::Sprite& GetSourceImage() const { return m_sourceImage; }
    const std::vector<Corner>& corners() const { return m_corners; }

    void SetBodySettings(const BodySettings& settings);
    void SetStrokeSettings(const StrokeSettings& settings);
    void SetShadowSettings(const ShadowSettings& settings);
    void SetVerticesSettings(const VerticesSettings& settings);
    void SetSourceImage(engine::Sprite sprite);
    /// Replaces the corner list (clockwise with y up; anything else draws nothing).
    void SetCorners(std::vector<Corner> corners);

    /// Clamps every setting at once: anti-aliasing, stroke and shadow widths, vertex settings.
    void ValidateParameters();
    /// Asks for the geometry (and the texture) to be rebuilt before the polygon is drawn again.
    void MarkDirty() { SetVerticesDirty(); }

    /// Four corners at the rectangle's corners, clockwise from the bottom left, not rounded.
    static std::vector<Corner> defaultCorners();

    /// The key of the mesh this polygon uses in the shared cache, if any.
    const std::optional<MeshGenerator::Key>& key() const { return m_key; }

protected:
    void OnPopulateMesh(engine::ui::Mesh& mesh, const engine::ui::Rect& rect) override;
    const engine::Sprite* MainSprite() const override { return m_sourceImage.IsEmpty() ? nullptr : &m_sourceImage; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReleaseMesh();

    BodySettings m_body = BodySettings::DefaultValues();
    StrokeSettings m_stroke = StrokeSettings::DefaultValues();
    ShadowSettings m_shadow = ShadowSettings::DefaultValues();
    VerticesSettings m_vertices = VerticesSettings::DefaultValues();
    engine::Sprite m_sourceImage;
    std::vector<Corner> m_corners;
    std::optional<MeshGenerator::Key> m_key;
};

}  // namespace qmodules::polygons
