#pragma once
// Boots the engine headless for a test: a fixed frame time, a temporary data folder, and the
// engine's process-wide state reset before and after.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"

namespace engine::test {

/// One headless application for the length of a test. The stored settings live in a fresh
/// folder that is removed afterwards; the resource folder is found as the game finds it and put
/// back as it was when the test ends.
class HeadlessApp {
public:
    static constexpr float DEFAULT_FIXED_DT = 1.0f / 60.0f;

    explicit HeadlessApp(float fixedDeltaTime = DEFAULT_FIXED_DT) : m_previousResourceRoot(Resources::Root()) {
        ResetEngineState();
        static std::atomic<int> counter{0};
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("daymerge-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(m_dataDir);
        StoredSettings::Default().Open(m_dataDir);
        Resources::LocateDefaultRoot();

        auto backend = std::make_unique<HeadlessBackend>();
        m_backend = backend.get();
        ApplicationSettings settings;
        settings.fixedDeltaTime = fixedDeltaTime;
        m_app = std::make_unique<Application>(std::move(backend), settings);
    }

    ~HeadlessApp() {
        ResetEngineState();
        m_app.reset();
        StoredSettings::Default().Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
        Resources::SetRoot(m_previousResourceRoot);
    }

    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) m_app->RunFrame();
    }

    Application& App() { return *m_app; }
    HeadlessBackend& Backend() { return *m_backend; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }

private:
    std::filesystem::path m_previousResourceRoot;
    std::filesystem::path m_dataDir;
    std::unique_ptr<Application> m_app;
    HeadlessBackend* m_backend = nullptr;
};

/// Fixture base: a headless application per test as `app`. The scenes are torn down in
/// TearDown, while the derived fixture's members still exist (their destruction call-backs may
/// reach them); a test body's locals are gone by then, so call-backs should not capture them.
class HeadlessAppTest : public ::testing::Test {
protected:
    void TearDown() override { ResetEngineState(); }

    HeadlessApp app;
};

}  // namespace engine::test
