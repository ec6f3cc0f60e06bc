#pragma once
// Pooled particle effects played on the board: the merge burst, the reveal of a cell, and any
// other effect template a part of the game registers.

#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateId.h"
#include "engine/scene/Transform.h"

namespace game {

class MergeGrid;
class PoolableParticleSystem;

/// The board's own effects.
enum class BoardEffect {
    MergeBurst,  ///< sparks, confetti and a pop where a merge result lands
    CellReveal,  ///< a puff of dust and a glint where a closed cell turns half-open
};

/// Template names of the board's effects.
inline constexpr std::string_view MERGE_BURST_TEMPLATE = "MergeBurstEffect";
inline constexpr std::string_view CELL_REVEAL_TEMPLATE = "CellRevealEffect";
/// Effects draw above the board's elements, the dragged one included.
inline constexpr int EFFECT_SORTING_ORDER = 10;

/// Registers the templates of the board's effects.
void RegisterBoardEffectTemplates();

/// Lives on the board object beside `MergeGrid`. Each play takes an effect from the object pool,
/// puts it under the board's effects object and plays it; the effect returns itself to the pool
/// when its particles are gone, so a long run makes only as many effect objects as ever play at
/// once. Other code of the game reaches it with `board.GetComponent<BoardEffects>()`:
///
///     if (auto* effects = grid.GetComponent<BoardEffects>()) effects->PlayAtCell(BoardEffect::MergeBurst, cell);
///
/// Any template whose root has a `PoolableParticleSystem` can be played the same way with `Play`.
class BoardEffects : public engine::Component {
public:
    /// The board whose cells `PlayAtCell` finds, and the object the playing effects live under.
    BoardEffects(engine::Ref<MergeGrid> grid, engine::Ref<engine::Transform> effectsParent);

    /// Plays the effect on the centre of cell (x, y); false outside the board or when the effect
    /// cannot be made.
    bool PlayAtCell(BoardEffect effect, engine::Vec2Int cell);
    /// Plays the effect at a world position.
    bool PlayAt(BoardEffect effect, engine::Vec3 worldPosition);
    /// Plays any pooled effect template at a world position.
    PoolableParticleSystem* Play(engine::TemplateId effectTemplate, engine::Vec3 worldPosition);

    static engine::TemplateId TemplateOf(BoardEffect effect);

private:
    engine::Ref<MergeGrid> _grid;
    engine::Ref<engine::Transform> _effectsParent;
};

}  // namespace game
