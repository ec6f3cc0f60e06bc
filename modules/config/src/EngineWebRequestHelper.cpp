#include "qmodules/config/EngineWebRequestHelper.h"

#include <exception>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace qmodules::config {

EngineWebRequestHelper::State& EngineWebRequestHelper::CurrentState() {
    engine::Context& context = engine::Context::Current();
    if (State* state = context.Find<State>()) return *state;
    return context.Emplace<State>();
}

int EngineWebRequestHelper::RunnerCounter() { return CurrentState().m_runnerCounter; }

engine::Ref<EngineWebRequestRunner> EngineWebRequestHelper::routineRunner() { return CurrentState().m_routineRunner; }

void EngineWebRequestHelper::StartWebRequest(std::unique_ptr<engine::net::WebRequest> request, OnComplete onComplete,
                                             bool autoDispose) {
    if (!request) return;
    State& state = CurrentState();
    // A runner torn down with its scenes (a fresh run, a test) leaves an empty handle and
    // nothing in flight.
    if (!state.m_routineRunner) {
        state.m_runnerCounter = 0;
        engine::SceneObject& object = engine::SceneObject::Create(RUNNER_NAME);
        engine::DontDestroyOnLoad(object);
        state.m_routineRunner = engine::Ref<EngineWebRequestRunner>(&object.AddComponent<EngineWebRequestRunner>());
    }
    state.m_routineRunner->StartRoutine(Run(state, std::move(request), std::move(onComplete), autoDispose));
}

// `state` outlives the routine: both end with the context, the routine (with its runner's
// scene) first.
engine::Routine EngineWebRequestHelper::Run(State& state, std::unique_ptr<engine::net::WebRequest> request,
                                            OnComplete onComplete, bool autoDispose) {
    ++state.m_runnerCounter;
    request->Send();
    engine::net::WebRequest* sent = request.get();
    co_await engine::WaitUntil([sent] { return sent->IsDone(); });
    --state.m_runnerCounter;
    // A completion that throws still leaves the count and the runner right; its error then
    // ends the routine, which the scheduler reports.
    std::exception_ptr failure;
    if (onComplete) {
        try {
            onComplete(request);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!autoDispose && request) engine::log::Debug("web request {}: released, nobody took it", request->Url());
    request.reset();
    if (state.m_runnerCounter == 0) {
        engine::Destroy(state.m_routineRunner);
        state.m_routineRunner = {};
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qmodules::config
