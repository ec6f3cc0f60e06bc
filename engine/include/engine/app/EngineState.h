#pragma once
// Putting the engine's process-wide state back to its start.

namespace engine {

/// Tears down every scene (the components' OnDisable and OnDestroy run), then clears the
/// templates, the clock, the platform values and the other process-wide systems, so that a new
/// run (or the next test) starts from nothing. Stored settings and the resource folder are
/// left as they are. Call it outside the frame loop.
void ResetEngineState();

}  // namespace engine
