#pragma once
// Putting the engine's state back to its start.

namespace engine {

/// Renews the current context (`Context::Renew`): its scenes are torn down (the components'
/// OnDisable and OnDestroy run), then everything it holds ends and is built again, so that a new
/// run (or the next test) starts from nothing. Stored settings and the resource folder are left
/// as they are. Call it outside the frame loop.
void ResetEngineState();

}  // namespace engine
