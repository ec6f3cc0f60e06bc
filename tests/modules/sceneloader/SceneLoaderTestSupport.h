#pragma once
// A headless engine with a few registered scenes, a loader over given records, and a recording of
// every notification the loader sends.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/scene/SceneManager.h"
#include "qmodules/sceneloader/SceneLoader.h"

namespace sceneloadertest {

using qmodules::sceneloader::SceneLoader;
using qmodules::sceneloader::SceneLoaderSettings;
using qmodules::sceneloader::SceneLoadInfo;
using Action = SceneLoader::SceneAction;

inline SceneLoadInfo Info(std::string name, std::vector<std::string> before = {}, std::vector<std::string> after = {}) {
    SceneLoadInfo info;
    info.sceneName = std::move(name);
    info.loadBeforeCurrent = std::move(before);
    info.loadAfterCurrent = std::move(after);
    return info;
}

inline std::string Figure(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

/// Every notification in the order sent, as short lines: "load A 33.3 11.1", "general load 11.1",
/// "part loaded A", "loaded A", and the same with "unload".
class NotificationLog {
public:
    NotificationLog() {
        Add(SceneLoader::OnSceneLoadProgressUpdate(), "load");
        Add(SceneLoader::OnSceneUnloadProgressUpdate(), "unload");
        AddGeneral(SceneLoader::OnGeneralSceneLoadProgressUpdate(), "general load");
        AddGeneral(SceneLoader::OnGeneralSceneUnloadProgressUpdate(), "general unload");
        AddName(SceneLoader::OnLoadingPartComplete(), "part loaded");
        AddName(SceneLoader::OnLoadingComplete(), "loaded");
        AddName(SceneLoader::OnUnloadingPartComplete(), "part unloaded");
        AddName(SceneLoader::OnUnloadingComplete(), "unloaded");
    }

    std::vector<std::string> lines;

    /// The lines that start with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }
    /// The lines that are neither per-frame figures nor general ones: the completions.
    std::vector<std::string> Completions() const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find("part ") == 0 || line.find("loaded ") == 0 || line.find("unloaded ") == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    void Add(SceneLoader::SceneLoadProgress& signal, std::string what) {
        m_connections.push_back(signal.Subscribe([this, what](const std::string& scene, float percent, float general) {
            lines.push_back(what + " " + scene + " " + Figure(percent) + " " + Figure(general));
        }));
    }
    void AddGeneral(SceneLoader::GeneralSceneLoadProgress& signal, std::string what) {
        m_connections.push_back(
            signal.Subscribe([this, what](float general) { lines.push_back(what + " " + Figure(general)); }));
    }
    void AddName(SceneLoader::LoadingComplete& signal, std::string what) {
        m_connections.push_back(
            signal.Subscribe([this, what](const std::string& scene) { lines.push_back(what + " " + scene); }));
    }

    std::vector<engine::Connection> m_connections;
};

/// Scenes A, B, C, D, E and Hud are registered; "Nowhere" is not.
class SceneLoaderTest : public engine::test::HeadlessAppTest {
protected:
    SceneLoaderTest() {
        for (const char* name : {"A", "B", "C", "D", "E", "Hud"}) {
            engine::SceneManager::Instance().RegisterScene(
                name, [name](engine::Scene& scene) { scene.CreateObject(std::string(name) + "Root"); });
        }
    }

    SceneLoader& MakeLoader(std::vector<SceneLoadInfo> records) {
        return SceneLoader::CreateInstance(SceneLoaderSettings(std::move(records)));
    }

    /// Frames until the loader has nothing to do (at most `limit`); answers the frames run.
    int RunUntilIdle(int limit = 200) {
        int frames = 0;
        while (!SceneLoader::Instance().IsIdle() && frames < limit) {
            app.RunFrames(1);
            ++frames;
        }
        EXPECT_TRUE(SceneLoader::Instance().IsIdle()) << "the loader is still busy after " << limit << " frames";
        return frames;
    }

    static bool EngineHas(const std::string& name) {
        return engine::SceneManager::Instance().GetSceneByName(name) != nullptr;
    }
    /// The names of the loaded scenes in the engine, in its order.
    static std::vector<std::string> EngineScenes() {
        std::vector<std::string> names;
        auto& scenes = engine::SceneManager::Instance();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.GetSceneAt(i).Name());
        return names;
    }
    /// Loads scenes through the loader, one request each, without unloading others.
    void Preload(std::initializer_list<const char*> names) {
        for (const char* name : names) SceneLoader::LoadScene(name, {}, {}, false, false);
        RunUntilIdle();
    }
};

}  // namespace sceneloadertest
