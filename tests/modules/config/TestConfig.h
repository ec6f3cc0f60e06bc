#pragma once
// A small configuration root for the module's tests: one tab of records with one field of each
// kind the module reads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "qmodules/config/AConfigData.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/config/ConfigTab.h"
#include "qmodules/config/Duration.h"
#include "qmodules/config/Vec4.h"

namespace qmodules::config::testing {

enum class Colour : std::int32_t { None = 0, Red = 793133 };

class TestRecord : public ConfigRecord<TestRecord> {
public:
    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::string name;
    Duration wait;
    engine::Vec2 offset;
    Vec4 tint;
    Colour colour = Colour::None;
    std::vector<std::int32_t> steps;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("count", self.count);
        visit("big", self.big);
        visit("ratio", self.ratio);
        visit("precise", self.precise);
        visit("flag", self.flag);
        visit("name", self.name);
        visit("wait", self.wait);
        visit("offset", self.offset);
        visit("tint", self.tint);
        visit("colour", self.colour);
        visit("steps", self.steps);
    }
};

class TestConfig : public AConfigData {
public:
    std::vector<TestRecord> testRecords;

    void ReadJson(const nlohmann::json& root, ConfigReadContext& context) override {
        AConfigData::ReadJson(root, context);
        ReadConfigTab(root, "testRecords", testRecords, context);
    }

protected:
    const ABaseConfigClass* InternalGetRecord(std::string_view tab, std::string_view itemId) const override {
        if (tab != "TestRecord") return nullptr;
        const TestRecord* found = nullptr;
        for (const auto& record : testRecords) {
            if (record.id == itemId) found = &record;
        }
        return found;
    }
};

/// Reads the text as the current configuration; fails the test when it has a problem.
inline std::unique_ptr<TestConfig> ReadCurrent(const std::string& text) {
    ConfigTextError error;
    auto config = ReadConfigData<TestConfig>(text, &error);
    EXPECT_TRUE(config) << error.Describe();
    return config;
}

/// Leaves the process without a current configuration.
inline void ClearCurrent() { TestConfig{}.OnAfterDeserialize(); }

}  // namespace qmodules::config::testing
