/*
 * Fills and opens a card about a board item: its picture, name, place in its merge chain and what
 * it merges into. Requests arrive over the event bus, and a request for None closes the card.
 * Start takes the chains and item settings that Show later reads, and the name and format helpers
 * are static so that other screens can use them.
 */
#include "game/ui/feedback/ItemInfoDisplay.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/settings/GridElementsSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/badges/BadgeDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

ItemInfoDisplay::ItemInfoDisplay(References references) : _r(std::move(references)) {}

void ItemInfoDisplay::Start() {
    if (const auto* config = _r.configService; config != nullptr && config->ConfigData()) {
        _chains = ItemChains(*config->ConfigData());
    }
    if (const auto* local = _r.localGameSettingsService) _items = local->GridElementsSettings();
    _infoRequested =
        EventBus::singleton().Subscribe(MakeCallback<&ItemInfoDisplay::OnGridElementInfoRequestedEvent>(this));
}

// A name from the settings wins; an empty one falls back to a name made from the id.
std::string ItemInfoDisplay::DisplayName(GridElementId gridElementId) const {
    if (_items != nullptr) {
        if (std::string name = _items->GetGridElementDisplayName(gridElementId); !name.empty()) return name;
    }
    return NameFromId(gridElementId);
}

std::string ItemInfoDisplay::NameFromId(GridElementId gridElementId) {
    std::string_view name = EnumName(gridElementId);
    // "Food_Lv1_Bread": the part after the level.
    if (const std::size_t level = name.find("_Lv"); level != std::string_view::npos) {
        // The search starts behind "_Lv", so it finds the underscore after the level whatever its
        // number of digits. "Food_Lv10_RyeBread" is cut to "RyeBread", while "Food_Lv1" has no
        // later underscore and is kept whole.
        const std::size_t after = name.find('_', level + 3);
        if (after != std::string_view::npos) name = name.substr(after + 1);
    }
    std::string spaced;
    for (std::size_t start = 0; start <= name.size();) {
        // When no underscore is left, find returns the largest possible value and min turns it
        // into the end of the name. The start then moves past the size, which ends the loop.
        const std::size_t end = std::min(name.find('_', start), name.size());
        if (!spaced.empty()) spaced += ' ';
        spaced += BadgeDisplay::AddSpaceBeforeCapitals(name.substr(start, end - start));
        start = end + 1;
    }
    return spaced;
}

// Replaces each {key} in its own copy of the format and leaves other placeholders for a further
// call. Filling "{level}/{count}" with level 2 gives "2/{count}", and a second call with count 5
// gives "2/5".
std::string ItemInfoDisplay::Fill(std::string format, std::string_view key, std::string_view value) {
    const std::string placeholder = "{" + std::string(key) + "}";
    // The search goes on behind the inserted value, so a value that contains the placeholder
    // itself cannot loop forever.
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, at + value.size())) {
        format.replace(at, placeholder.size(), value);
    }
    return format;
}

void ItemInfoDisplay::OnGridElementInfoRequestedEvent(const GridElementInfoRequestedEvent& e) {
    if (e.GridElementId() == GridElementId::None) {
        _shown = GridElementId::None;
        if (auto* card = _r.card.Get()) card->SetActive(false);
        return;
    }
    Show(e.GridElementId());
}

bool ItemInfoDisplay::IsShown() const {
    const engine::SceneObject* card = _r.card.Get();
    return card != nullptr && card->ActiveSelf();
}

void ItemInfoDisplay::Show(GridElementId id) {
    engine::SceneObject* card = _r.card.Get();
    if (card == nullptr) return;
    _shown = id;
    auto sprite = [this](GridElementId of) {
        return _items != nullptr ? _items->GetGridElementSprite(of) : engine::Sprite{};
    };
    if (auto* picture = _r.picture.Get()) picture->SetSprite(sprite(id));
    if (auto* name = _r.name.Get()) name->SetText(DisplayName(id));

    const int chain = _chains.ChainOf(id);
    const int level = _chains.LevelOf(id);
    std::string place;
    // An item without a place in a chain leaves the text empty, and setting it below still clears
    // the place of the item shown before.
    if (chain >= 0 && level > 0) {
        place = Fill(Fill(_r.chainPlaceFormat, "level", std::to_string(level)), "count",
                     std::to_string(_chains.Chain(chain).size()));
    }
    if (auto* text = _r.chainPlace.Get()) text->SetText(place);

    const GridElementId next = _chains.NextOf(id);
    if (auto* picture = _r.nextPicture.Get()) {
        // At the end of a chain there is no next picture, and the text switches to the format for
        // the last item, filled with this item's own name.
        picture->Object().SetActive(next != GridElementId::None);
        picture->SetSprite(sprite(next));
    }
    if (auto* text = _r.next.Get()) {
        text->SetText(next != GridElementId::None ? Fill(_r.mergesIntoFormat, "name", DisplayName(next))
                                                  : Fill(_r.lastOfChainFormat, "name", DisplayName(id)));
    }
    // The pop plays only when the card opens; asking about another item while it is open just
    // changes the content. Older tweens are stopped before the scale is set, as they could
    // overwrite it.
    if (!card->ActiveSelf()) {
        card->SetActive(true);
        engine::Transform& transform = card->GetTransform();
        engine::tween::DOKill(transform);
        transform.SetLocalScale({0.85f, 0.85f, 1.0f});
        engine::tween::DOScale(transform, 1.0f, 0.18f).SetEase(engine::tween::Ease::OutBack).SetUpdate(true);
    }
}

}  // namespace game
