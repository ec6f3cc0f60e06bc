#pragma once
// A request to show or hide one popup, with optional values for it.

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/ui/PopupType.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Values handed to a popup by the part of the game that opens it, by text key.
using PopupMetadata = std::map<std::string, std::any, std::less<>>;

/// Published by whoever opens or closes a popup; the popup manager carries it out at once.
class PopupRequest : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(PopupRequest, qmodules::events::IEvent);

    PopupRequest(game::PopupType popupType, bool activate, std::optional<PopupMetadata> metadata = std::nullopt)
        : _popupType(popupType), _activate(activate), _metadata(std::move(metadata)) {}

    game::PopupType PopupType() const { return _popupType; }
    /// True shows the popup, false hides it.
    bool Activate() const { return _activate; }
    /// Only the end-of-game request carries values; every other request has none.
    const std::optional<PopupMetadata>& Metadata() const { return _metadata; }

private:
    game::PopupType _popupType;
    bool _activate;
    std::optional<PopupMetadata> _metadata;
};

/// The text under key, or empty when there is none or it holds no text.
inline std::string MetadataText(const std::optional<PopupMetadata>& metadata, std::string_view key) {
    if (!metadata) return {};
    auto it = metadata->find(key);
    if (it == metadata->end()) return {};
    if (const auto* text = std::any_cast<std::string>(&it->second)) return *text;
    return {};
}

/// The flag under key, or false when there is none or it holds no flag.
inline bool MetadataBool(const std::optional<PopupMetadata>& metadata, std::string_view key) {
    if (!metadata) return false;
    auto it = metadata->find(key);
    if (it == metadata->end()) return false;
    if (const auto* flag = std::any_cast<bool>(&it->second)) return *flag;
    return false;
}

}  // namespace game
