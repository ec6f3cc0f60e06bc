/*
 * Builds the configuration service over a loader whose texts, stored settings and random numbers
 * come from the fixture, then checks what it exposes after a good and after a broken text. The
 * texts have to be in the map before the service is made, because its constructor does the
 * reading.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "ConfigFixtures.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigService.h"
#include "game/startup/ServiceLocator.h"

namespace game {
namespace {

// The loader points into the other two members. It is declared last and so destroyed first, before
// the map and the store it uses.
class ConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StoredSettings::Default().DeleteAll();
        // A path missing from the map answers nullopt, as a file that does not exist.
        loader.sources.loadText = [this](const std::string& path) -> std::optional<std::string> {
            auto it = texts.find(path);
            if (it == texts.end()) return std::nullopt;
            return it->second;
        };
        loader.sources.storedSettings = &store;
        // Answering the lower bound makes the variant draw repeatable.
        loader.sources.random = [](float least, float) { return least; };
        texts["Configs/VariantConfig"] = testing::SmallVariantList().dump();
        texts["Configs/GameConfig_A"] = testing::SmallConfig().dump();
    }
    void TearDown() override {
        ServiceLocator::Clear();
        engine::StoredSettings::Default().DeleteAll();
    }

    std::map<std::string, std::string> texts;
    engine::StoredSettings store;
    qmodules::config::OfflineConfigDataLoader loader;
};

TEST_F(ConfigServiceTest, ReadsTheConfigurationOnceWhenMade) {
    ServiceLocator::Add<IConfigService>(std::make_unique<ConfigService>(loader));
    texts.clear();  // nothing is read after construction
    const IConfigService* service = ServiceLocator::Get<IConfigService>();
    ASSERT_NE(service, nullptr);
    // The locator finds a service under the type it was added as, so asking for the concrete class
    // gives null.
    EXPECT_EQ(ServiceLocator::Get<ConfigService>(), nullptr);
    ASSERT_NE(service->ConfigData(), nullptr);
    EXPECT_EQ(service->ConfigData()->variant, "A");
    EXPECT_EQ(service->ConfigData()->Settings()->initialEnergy, 50);
    EXPECT_EQ(qmodules::config::AConfigData::Current(), service->ConfigData());
    EXPECT_EQ(store.GetString(qmodules::config::OfflineVariantSelector::STORED_SETTINGS_KEY), "A");
}

TEST_F(ConfigServiceTest, ABrokenTextLeavesNoConfigurationAndSaysWhere) {
    auto broken = testing::SmallConfig();
    broken["eventsSettings"][0]["currencyReward"] = "ten";
    texts["Configs/GameConfig_A"] = broken.dump();
    const ConfigService service(loader);
    EXPECT_EQ(service.ConfigData(), nullptr);
    ASSERT_TRUE(service.LoadError());
    EXPECT_EQ(service.LoadError()->failure, qmodules::config::ConfigLoadFailure::UnreadableConfigText);
    const std::string& message = service.LoadError()->message;
    EXPECT_NE(message.find("Configs/GameConfig_A"), std::string::npos) << message;
    // The message names the array entry by its id, event_1, and not by its index.
    EXPECT_NE(message.find("eventsSettings / event_1 / currencyReward"), std::string::npos) << message;
}

}  // namespace
}  // namespace game
