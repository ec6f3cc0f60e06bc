#pragma once
// A stored-settings folder per test, restarts of the process as the databases see them, and the
// events the tests send.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/app/Context.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/eventdatabase/EventDatabase.h"
#include "qmodules/events/IEvent.h"

namespace dbtest {

struct LevelWonEvent : qmodules::events::IEvent {
    DAYMERGE_EVENT(LevelWonEvent, qmodules::events::IEvent);
    int level = 1;
};

struct ShopOpenedEvent : qmodules::events::IEvent {
    DAYMERGE_EVENT(ShopOpenedEvent, qmodules::events::IEvent);
};

/// The process-wide stored settings in a fresh folder, under an engine context of the test's own;
/// `Restart` ends the context (and the databases in it) and reopens the folder, so only what
/// reached the disk is there afterwards.
class StoredSettingsTest : public ::testing::Test {
protected:
    StoredSettingsTest() {
        StartContext();
        engine::StoredSettings::Default().Open(m_folder.Path());
    }
    ~StoredSettingsTest() override {
        EndContext();
        engine::StoredSettings::Default().Close();
    }

    void Restart() {
        EndContext();
        engine::StoredSettings::Default().Close();
        engine::StoredSettings::Default().Open(m_folder.Path());
        StartContext();
    }

    static std::string StoredText(const std::string& id) {
        return engine::StoredSettings::Default().GetString("EVENT_DATABASE_" + id);
    }
    static void SetStoredText(const std::string& id, const std::string& text) {
        engine::StoredSettings::Default().SetString("EVENT_DATABASE_" + id, text);
        engine::StoredSettings::Default().Save();
    }
    /// The names and counts of the stored form, in its order.
    static std::vector<std::pair<std::string, int>> StoredCounts(const std::string& id) {
        std::vector<std::pair<std::string, int>> counts;
        const nlohmann::json stored = nlohmann::json::parse(StoredText(id));
        for (const auto& entry : stored.at("m_serializedMetaData")) {
            counts.emplace_back(entry.at("m_name").get<std::string>(), entry.at("m_registerCount").get<int>());
        }
        return counts;
    }

    const std::filesystem::path& Folder() const { return m_folder.Path(); }

private:
    void StartContext() {
        m_context = std::make_unique<engine::Context>();
        m_scope = std::make_unique<engine::Context::Scope>(*m_context);
    }
    void EndContext() {
        m_scope.reset();
        m_context.reset();
    }

    engine::test::TempDir m_folder;
    std::unique_ptr<engine::Context> m_context;
    std::unique_ptr<engine::Context::Scope> m_scope;
};

}  // namespace dbtest
