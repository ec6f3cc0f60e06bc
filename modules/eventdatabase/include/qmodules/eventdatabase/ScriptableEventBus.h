#pragma once
// A settings asset that owns a bus of its own, shared by everything that references the asset.

#include <memory>
#include <string_view>

#include "engine/assets/LoadResult.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/IEventBus.h"

namespace qmodules::events {

/// A bus kept in a settings asset: components that reference the same asset share one private
/// `EventBus` (never the process-wide one), made at first use.
///
/// The asset is a JSON object with no fields of its own, for example
/// `resources/Events/UiBus.json` holding `{}`; `Load("Events/UiBus")` gives every caller the same
/// asset while the engine context lives.
class ScriptableEventBus : public IEventBus {
public:
    ScriptableEventBus() = default;

    /// The asset at `resourcePath`, read at its first load and shared afterwards (for as long as the
    /// engine context lives).
    static engine::LoadResult<std::shared_ptr<ScriptableEventBus>> Load(std::string_view resourcePath);

    using IEventBus::Send;
    using IEventBus::SendWithName;
    void Send(const IEvent* event) override { Bus().Send(event); }
    void SendWithName(const IEvent* event, std::string_view name) override { Bus().SendWithName(event, name); }

    /// The asset's own bus.
    EventBus& Bus();

protected:
    void AddRegistration(const Registration& registration) override { AddRegistrationTo(Bus(), registration); }
    void RemoveRegistration(const Registration& registration) override { RemoveRegistrationFrom(Bus(), registration); }

private:
    std::unique_ptr<EventBus> m_cachedEventBus;
};

}  // namespace qmodules::events
