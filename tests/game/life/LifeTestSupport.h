#pragma once
// Configurations and bus recorders for the tests of the life simulation's services.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/GameActionTriggeredEvent.h"
#include "game/ui/PopupRequest.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/Subscription.h"

namespace game::testing {

/// A configuration service over a configuration the test made.
class TestConfigService : public IConfigService {
public:
    explicit TestConfigService(std::unique_ptr<game::ConfigData> configData) : _configData(std::move(configData)) {}
    const game::ConfigData* ConfigData() const override { return _configData.get(); }

private:
    std::unique_ptr<game::ConfigData> _configData;
};

/// A configuration read from JSON the test wrote; tabs left out are empty.
inline std::unique_ptr<ConfigData> ReadConfig(const nlohmann::json& json) {
    qmodules::config::ConfigTextError error;
    auto config = qmodules::config::ReadConfigData<ConfigData>(json.dump(), &error);
    EXPECT_TRUE(config) << error.Describe();
    return config;
}

/// The packaged middle tuning (Configs/GameConfig), or nullptr when the resources are not found.
inline std::unique_ptr<ConfigData> ShippedConfig() {
    engine::Resources::LocateDefaultRoot();
    auto text = engine::Resources::LoadText("Configs/GameConfig");
    if (!text) return nullptr;
    qmodules::config::ConfigTextError error;
    auto config = qmodules::config::ReadConfigData<ConfigData>(*text, &error);
    EXPECT_TRUE(config) << error.Describe();
    return config;
}

/// Names of the game actions that fired, in the order their events were delivered.
class FiredGameActions {
public:
    FiredGameActions() : _fired(Bus().Subscribe(qmodules::events::MakeCallback<&FiredGameActions::OnFired>(this))) {}
    FiredGameActions(const FiredGameActions&) = delete;
    FiredGameActions& operator=(const FiredGameActions&) = delete;

    std::vector<std::string> ids;
    std::vector<const GameActionSettings*> records;

    /// Takes what was seen so far and starts afresh.
    std::vector<std::string> Take() {
        records.clear();
        return std::exchange(ids, {});
    }

private:
    static qmodules::events::EventBus& Bus() { return qmodules::events::EventBus::singleton(); }
    void OnFired(const GameActionTriggeredEvent& e) {
        ids.push_back(e.GameActionTriggeredInfo().Id());
        records.push_back(&e.GameActionTriggeredInfo().GameActionSettings());
    }
    qmodules::events::Subscription _fired;
};

/// Every popup request delivered while it exists.
class PopupRequests {
public:
    PopupRequests() : _requested(Bus().Subscribe(qmodules::events::MakeCallback<&PopupRequests::OnRequest>(this))) {}
    PopupRequests(const PopupRequests&) = delete;
    PopupRequests& operator=(const PopupRequests&) = delete;

    std::vector<PopupRequest> requests;

private:
    static qmodules::events::EventBus& Bus() { return qmodules::events::EventBus::singleton(); }
    void OnRequest(const PopupRequest& e) { requests.push_back(e); }
    qmodules::events::Subscription _requested;
};

}  // namespace game::testing
