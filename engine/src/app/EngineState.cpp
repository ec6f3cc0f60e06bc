#include "engine/app/EngineState.h"

#include "engine/app/ApplicationEvents.h"
#include "engine/async/MainThread.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ResetEngineState() {
    // Scenes first: their components' OnDestroy may still reach the systems reset after.
    SceneManager::Instance().Reset();
    TemplateRegistry::Instance().Clear();
    RoutineScheduler::Instance().Reset();
    tween::TweenManager::Instance().Reset();
    ui::UiSystem::Reset();
    MainThread::Reset();
    Input::Reset();
    Time::Reset();
    Platform::Reset();
    ApplicationEvents::Reset();
}

}  // namespace engine
