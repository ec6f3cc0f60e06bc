#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::log {

spdlog::logger& Get() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("daymerge");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}

void SetLevel(spdlog::level::level_enum level) { Get().set_level(level); }

}  // namespace engine::log
