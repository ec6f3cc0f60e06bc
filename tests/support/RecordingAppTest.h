#pragma once
// Fixture base: a headless application and one shared log that CallbackRecorders write into.

#include <memory>

#include "CallbackRecorder.h"
#include "HeadlessApp.h"

namespace engine::test {

class RecordingAppTest : public HeadlessAppTest {
protected:
    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();

    /// The call-backs recorded since the last take, oldest first; the log starts empty again.
    CallbackLog TakeLog() {
        CallbackLog taken = *log;
        log->clear();
        return taken;
    }
};

}  // namespace engine::test
