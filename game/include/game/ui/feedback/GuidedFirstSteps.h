#pragma once
// A new player's first tap and first merge, shown by a finger on the board once per installation.

#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qmodules/events/Subscription.h"

namespace game {

class GridElementCreatedWithGeneratorEvent;
class GridElementCreatedWithMergeEvent;
class EnergyService;
class MergeGrid;
class MergeGridService;

/// Component on an always active container over the game screen. Until the player has made a
/// first item and a first merge on this installation, a pointing finger and one line of text
/// show the next step: first on a generator ("tap"), then from an item to its match ("drag"). It
/// hides while the game stands still (a popup is shown), and takes no presses. When the first
/// merge is made it is done for good: `STORED_SETTINGS_KEY` is stored and saved.
class GuidedFirstSteps : public engine::Component {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY = "Game_GuidedFirstStepsDone";

    enum class Step { Tap, Merge, Done };

    struct References {
        engine::Ref<MergeGrid> grid;
        engine::Ref<engine::ui::RectTransform> finger;
        engine::Ref<engine::SceneObject> caption;
        engine::Ref<engine::ui::Text> captionText;
        std::string tapText;
        std::string mergeText;
        const MergeGridService* mergeGridService = nullptr;
        const EnergyService* energyService = nullptr;
    };

    explicit GuidedFirstSteps(References references) : _r(std::move(references)) {}

    Step CurrentStep() const { return _step; }
    /// Whether the finger is on screen now.
    bool IsShowing() const;
    /// The board cell the finger points at (for a merge: the item to pick up).
    engine::Vec2Int PointedCell() const { return _pointed; }

    void OnGridElementCreatedWithGeneratorEvent(const GridElementCreatedWithGeneratorEvent& e);
    void OnGridElementCreatedWithMergeEvent(const GridElementCreatedWithMergeEvent& e);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
    bool FindTapTarget(engine::Vec2Int& cell) const;
    bool FindMergePair(engine::Vec2Int& from, engine::Vec2Int& to) const;
    engine::Vec2 CellOnCanvas(engine::Vec2Int cell) const;

    References _r;
    Step _step = Step::Tap;
    engine::Vec2Int _pointed{-1, -1};
    float _phase = 0.0f;
    qmodules::events::Subscription _created;
    qmodules::events::Subscription _merged;
};

}  // namespace game
