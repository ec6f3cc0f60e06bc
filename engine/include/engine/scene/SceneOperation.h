#pragma once
// The progress of an asynchronous scene load or unload.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode {
    Single,    // unloads every loaded scene first; the new scene becomes the active one
    Additive,  // adds the scene beside the loaded ones; the active scene stays
};

/// One asynchronous load or unload, advanced by the frame loop: its progress climbs from 0 over
/// a few frames and reaches 1 in the frame in which the scene is built (or torn down). A request
/// that cannot be carried out is done at once and `Failed()`.
class SceneOperation {
public:
    enum class Kind { Load, Unload };

    SceneOperation(Kind kind, std::string sceneName) : m_kind(kind), m_sceneName(std::move(sceneName)) {}

    Kind GetKind() const { return m_kind; }
    const std::string& SceneName() const { return m_sceneName; }
    /// 0 to 1.
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    bool Failed() const { return !m_error.empty(); }
    /// Why it failed; empty when it did not.
    const std::string& Error() const { return m_error; }

    /// Called once when the operation is done; at once when it already is.
    void OnCompleted(std::function<void(SceneOperation&)> callback) {
        if (m_done) {
            callback(*this);
        } else {
            m_completed.push_back(std::move(callback));
        }
    }

private:
    friend class SceneManager;

    void Finish(std::string error = {}) {
        m_error = std::move(error);
        m_progress = 1.0f;
        m_done = true;
        auto callbacks = std::move(m_completed);
        m_completed.clear();
        for (auto& callback : callbacks) callback(*this);
    }

    Kind m_kind;
    std::string m_sceneName;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    std::uint64_t m_sceneHandle = 0;  // unloads: the scene to unload
    int m_framesDone = 0;
    float m_progress = 0.0f;
    bool m_done = false;
    std::string m_error;
    std::vector<std::function<void(SceneOperation&)>> m_completed;
};

}  // namespace engine
