#include "engine/async/Task.h"

#include "engine/async/MainThread.h"

namespace engine {

namespace detail {
void ReportSpawnedTaskFailure(std::exception_ptr error) {
    // Drain logs it when it rethrows it.
    MainThread::Post([error] { std::rethrow_exception(error); });
}
}  // namespace detail

void Spawn(Task<void> task) {
    auto handle = std::exchange(task.m_handle, {});
    if (!handle) return;
    auto& promise = handle.promise();
    if (handle.done()) {
        auto error = promise.exception;
        handle.destroy();
        if (error) detail::ReportSpawnedTaskFailure(error);
        return;
    }
    promise.spawned = true;
    if (!promise.started) {
        promise.started = true;
        handle.resume();  // may end it, and then it destroys itself
    }
}

}  // namespace engine
