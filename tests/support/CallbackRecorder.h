#pragma once
// A component that writes down every call-back it gets, for tests of the component life cycle.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::test {

/// Call-backs seen, as "<tag>.<call-back>", in the order they came.
using CallbackLog = std::vector<std::string>;

/// Records its call-backs into a shared log (kept alive by the recorder, since scenes may be
/// torn down after the test's locals are gone); `onUpdate` and friends let a test act from inside
/// one.
class CallbackRecorder : public Component {
public:
    CallbackRecorder(std::shared_ptr<CallbackLog> log, std::string tag)
        : m_log(std::move(log)), m_tag(std::move(tag)) {}

    std::function<void()> onAwake, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0;

    const std::string& Tag() const { return m_tag; }

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", {}); }
    void Start() override { Record("Start", onStart); }
    void Update() override {
        ++updates;
        Record("Update", onUpdate);
    }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* callback, const std::function<void()>& then) {
        m_log->push_back(m_tag + "." + callback);
        if (then) then();
    }

    std::shared_ptr<CallbackLog> m_log;
    std::string m_tag;
};

}  // namespace engine::test
