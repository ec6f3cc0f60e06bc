#pragma once
// The base of a loading screen that follows the scene loader's progress.

#include <string>

#include "engine/scene/Component.h"
#include "engine/util/Connection.h"

namespace qmodules::sceneloader {

/// A loading screen: shown at the first progress notification of the scene loader after it was
/// enabled or last hidden, fed every overall progress figure (loads and unloads, in percent), and
/// hidden when the loader reports a request complete with nothing left to do. A request that
/// ends without a notification (an unload-all with nothing to unload) hides it at the end of the
/// frame. Keep the component's own object active: it listens only while enabled.
class ASceneTransition : public engine::Component {
public:
    /// Between `ActivateTransition` and `DeactivateTransition`.
    bool IsTransitionShown() const { return m_didFireTransitionStart; }

protected:
    virtual void ActivateTransition() = 0;
    /// `progress` in percent, 0 to 100.
    virtual void OnTransitionProgress(float progress) = 0;
    virtual void DeactivateTransition() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool m_didFireTransitionStart = false;

private:
    void OnProgress(float progress);
    void OnRequestComplete(const std::string& sceneName);
    void HideIfLoaderIdle();

    engine::Connection m_loadProgress;
    engine::Connection m_unloadProgress;
    engine::Connection m_loadingComplete;
    engine::Connection m_unloadingComplete;
};

}  // namespace qmodules::sceneloader
