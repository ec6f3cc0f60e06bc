/*
 * Turns the loader's signals into three hooks: ActivateTransition on the first progress report,
 * OnTransitionProgress on that report and the later ones, DeactivateTransition once the loader is
 * idle. The subscriptions last from OnEnable to OnDisable, and m_didFireTransitionStart pairs each
 * start with one end.
 */
#include "qmodules/sceneloader/ASceneTransition.h"

#include "qmodules/sceneloader/SceneLoader.h"

namespace qmodules::sceneloader {

void ASceneTransition::OnEnable() {
    m_didFireTransitionStart = false;
    m_loadProgress = SceneLoader::OnGeneralSceneLoadProgressUpdate().Subscribe([this](float p) { OnProgress(p); });
    m_unloadProgress = SceneLoader::OnGeneralSceneUnloadProgressUpdate().Subscribe([this](float p) { OnProgress(p); });
    m_loadingComplete =
        SceneLoader::OnLoadingComplete().Subscribe([this](const std::string& s) { OnRequestComplete(s); });
    m_unloadingComplete =
        SceneLoader::OnUnloadingComplete().Subscribe([this](const std::string& s) { OnRequestComplete(s); });
}

void ASceneTransition::OnDisable() {
    m_loadProgress.Disconnect();
    m_unloadProgress.Disconnect();
    m_loadingComplete.Disconnect();
    m_unloadingComplete.Disconnect();
}

void ASceneTransition::OnProgress(float progress) {
    if (!m_didFireTransitionStart) {
        m_didFireTransitionStart = true;
        ActivateTransition();
    }
    OnTransitionProgress(progress);
}

void ASceneTransition::OnRequestComplete(const std::string&) { HideIfLoaderIdle(); }

// Polling is needed as well as the signals: an unload-all that finds nothing to unload completes
// without any signal, so only this check sees the loader become idle.
void ASceneTransition::LateUpdate() { HideIfLoaderIdle(); }

void ASceneTransition::HideIfLoaderIdle() {
    // A load followed by the unload of the other scenes is one wait for the player: the screen
    // stays until the last queued request is done.
    if (!m_didFireTransitionStart) return;
    // HasInstance comes first because Instance would create a loader just to be asked.
    if (SceneLoader::HasInstance() && !SceneLoader::Instance().IsIdle()) return;
    m_didFireTransitionStart = false;
    DeactivateTransition();
}

}  // namespace qmodules::sceneloader
