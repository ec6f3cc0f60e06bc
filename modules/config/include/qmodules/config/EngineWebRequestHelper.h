#pragma once
// Runs web requests in frame routines on a runner object that exists only while some are in flight.

#include <functional>
#include <memory>

#include "engine/net/WebRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qmodules::config {

/// The component whose routines wait for the requests; it lives on the scene object
/// "EngineWebRequestHelper", kept across scene loads.
class EngineWebRequestRunner : public engine::Component {};

class EngineWebRequestHelper {
public:
    /// Name of the runner's scene object.
    static constexpr const char* RUNNER_NAME = "EngineWebRequestHelper";

    /// Called on the main thread once the request is done. It may take the request over by
    /// moving it out; with `autoDispose` whatever is left is released right after.
    using OnComplete = std::function<void(std::unique_ptr<engine::net::WebRequest>& request)>;

    /// Sends the request in a frame routine on the runner (made if there is none), waits for it,
    /// then calls onComplete. With `autoDispose` false a request that onComplete did not take is
    /// still released, since nobody else holds it. The runner's object is destroyed when the
    /// last request in flight has completed.
    static void StartWebRequest(std::unique_ptr<engine::net::WebRequest> request, OnComplete onComplete = {},
                                bool autoDispose = true);

    /// Requests in flight (in the current engine context).
    static int RunnerCounter();
    /// The runner while requests are in flight; empty otherwise.
    static engine::Ref<EngineWebRequestRunner> routineRunner();

private:
    /// The runner and its count, kept in the engine context (each context has its own).
    struct State {
        engine::Ref<EngineWebRequestRunner> m_routineRunner;
        int m_runnerCounter = 0;
    };
    static State& CurrentState();
    static engine::Routine Run(State& state, std::unique_ptr<engine::net::WebRequest> request, OnComplete onComplete,
                               bool autoDispose);
};

}  // namespace qmodules::config
