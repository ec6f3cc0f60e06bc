/*
 * Renews the current context in place, carrying over only its text measurer.
 */
#include "engine/app/EngineState.h"

#include "engine/app/Context.h"

namespace engine {

void ResetEngineState() { Context::Current().Renew(); }

}  // namespace engine
