#include "engine/app/ApplicationEvents.h"

namespace engine {
namespace {

struct State {
    Signal<bool> paused;
    Signal<> quitting;
    bool isPaused = false;
    bool quitReported = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

Signal<bool>& ApplicationEvents::ApplicationPaused() { return S().paused; }
Signal<>& ApplicationEvents::ApplicationQuitting() { return S().quitting; }

void ApplicationEvents::ReportPaused(bool paused) {
    if (S().isPaused == paused) return;
    S().isPaused = paused;
    S().paused.Emit(paused);
}

void ApplicationEvents::ReportQuitting() {
    if (S().quitReported) return;
    S().quitReported = true;
    S().quitting.Emit();
}

bool ApplicationEvents::IsPaused() { return S().isPaused; }

void ApplicationEvents::Reset() {
    S().paused.Clear();
    S().quitting.Clear();
    S().isPaused = false;
    S().quitReported = false;
}

}  // namespace engine
