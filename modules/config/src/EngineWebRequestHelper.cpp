#include "qmodules/config/EngineWebRequestHelper.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace qmodules::config {

engine::Ref<EngineWebRequestRunner> EngineWebRequestHelper::m_routineRunner;
int EngineWebRequestHelper::m_runnerCounter = 0;

void EngineWebRequestHelper::StartWebRequest(std::unique_ptr<engine::net::WebRequest> request, OnComplete onComplete,
                                             bool autoDispose) {
    if (!request) return;
    // A runner torn down with its scenes (a fresh run, a test) leaves an empty handle and
    // nothing in flight.
    if (!m_routineRunner) {
        m_runnerCounter = 0;
        engine::SceneObject& object = engine::SceneObject::Create(RUNNER_NAME);
        engine::DontDestroyOnLoad(object);
        m_routineRunner = engine::Ref<EngineWebRequestRunner>(&object.AddComponent<EngineWebRequestRunner>());
    }
    m_routineRunner->StartRoutine(Run(std::move(request), std::move(onComplete), autoDispose));
}

engine::Routine EngineWebRequestHelper::Run(std::unique_ptr<engine::net::WebRequest> request, OnComplete onComplete,
                                            bool autoDispose) {
    ++m_runnerCounter;
    request->Send();
    engine::net::WebRequest* sent = request.get();
    co_await engine::WaitUntil([sent] { return sent->IsDone(); });
    --m_runnerCounter;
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
    if (m_runnerCounter == 0) {
        engine::Destroy(m_routineRunner);
        m_routineRunner = {};
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qmodules::config
