/*
 * Keeps the pause and quit notifications in the current context, emitting only changes of the
 * pause state and the first quit report.
 */
#include "engine/app/ApplicationEvents.h"

#include "app/ContextState.h"
#include "engine/app/Context.h"

namespace engine {
namespace {

detail::ApplicationEventsState& S() { return Context::Current().State().applicationEvents; }
}  // namespace

Signal<bool>& ApplicationEvents::ApplicationPaused() { return S().paused; }
Signal<>& ApplicationEvents::ApplicationQuitting() { return S().quitting; }

void ApplicationEvents::ReportPaused(bool paused) {
    if (S().isPaused == paused) return;
    // Stored before the emit, so a handler that reports the same value again returns above instead
    // of recursing.
    S().isPaused = paused;
    S().paused.Emit(paused);
}

void ApplicationEvents::ReportQuitting() {
    if (S().quitReported) return;
    S().quitReported = true;
    S().quitting.Emit();
}

bool ApplicationEvents::IsPaused() { return S().isPaused; }

}  // namespace engine
