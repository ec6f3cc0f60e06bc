#pragma once
// What a press held on an element shows: its name, its place in its chain and what it makes.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GridElementInfoRequestedEvent.h"
#include "game/board/ItemChains.h"
#include "qmodules/events/Subscription.h"

namespace game {

class GridElementsSettings;
class IConfigService;
class LocalGameSettingsService;

/// Component on an always active container; its card (inactive until asked) shows the element's
/// picture and name, "3 of 6" along its merge chain and the picture and name of what two of it
/// merge into. It shows while the press rests and goes with the release.
class ItemInfoDisplay : public engine::Component {
public:
    struct References {
        engine::Ref<engine::SceneObject> card;
        engine::Ref<engine::ui::Image> picture;
        engine::Ref<engine::ui::Text> name;
        engine::Ref<engine::ui::Text> chainPlace;
        engine::Ref<engine::ui::Image> nextPicture;
        engine::Ref<engine::ui::Text> next;
        /// "{level} of {count}", "Merges into {name}", "{name} is the last of its line".
        std::string chainPlaceFormat;
        std::string mergesIntoFormat;
        std::string lastOfChainFormat;
        const IConfigService* configService = nullptr;
        const LocalGameSettingsService* localGameSettingsService = nullptr;
    };

    explicit ItemInfoDisplay(References references);

    void OnGridElementInfoRequestedEvent(const GridElementInfoRequestedEvent& e);
    bool IsShown() const;
    game::GridElementId ShownElement() const { return _shown; }

    /// The name of an element made from its identifier, for an element the settings name not:
    /// "Food_Lv1_Bread" reads "Bread", "Personal_Generator" reads "Personal Generator".
    static std::string NameFromId(game::GridElementId gridElementId);
    /// The player's name of an element: the one in the grid elements settings, else `NameFromId`.
    std::string DisplayName(game::GridElementId gridElementId) const;
    /// `format` with every "{key}" replaced by `value`.
    static std::string Fill(std::string format, std::string_view key, std::string_view value);

protected:
    void Start() override;

private:
    void Show(game::GridElementId gridElementId);

    References _r;
    ItemChains _chains;
    const GridElementsSettings* _items = nullptr;
    game::GridElementId _shown = game::GridElementId::None;
    qmodules::events::Subscription _infoRequested;
};

}  // namespace game
