/*
 * Turns the report of a window run into one line of JSON, for a file or standard output.
 * WriteFrameStats calls FrameStatsJson, which sets the start-up frames apart and has Summary
 * reduce each per-frame figure to three numbers by way of Percentile. Process age and peak memory
 * are asked of the kernel during the call, so they cover the process up to that moment and not
 * only its frames.
 */
#include "FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace daymerge_app {
namespace {

// The value below which `share` of the sorted values lie (nearest rank).
double Percentile(std::vector<double> values, double share) {
    // Without values the clamp below would get an upper bound of 0 under its lower bound of 1,
    // which std::clamp does not allow.
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Ranks count from 1, hence the subtraction in the next line. Of 10 values, a share of 0.5
    // gives rank 5, index 4; 0.99 gives 9.9, rounded up to rank 10, the largest value.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// `field` picks one figure out of a frame record; the cast to double lets counts and times share
// this path. Without frames all three numbers are 0.
template <typename Field>
nlohmann::json Summary(const std::vector<engine::FrameRecord>& frames, Field field) {
    std::vector<double> values;
    values.reserve(frames.size());
    for (const auto& frame : frames) values.push_back(static_cast<double>(field(frame)));
    // Keeps three decimals: 16.66667 becomes 16.667.
    auto round = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return {{"median", round(Percentile(values, 0.5))},
            {"p99", round(Percentile(values, 0.99))},
            {"max", round(values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()))}};
}

// Milliseconds since the kernel started this process, to the kernel's clock tick (10 ms).
double ProcessAgeMs() {
    std::ifstream stat("/proc/self/stat");
    // Through the stream buffer: g++ 12 reports istreambuf_iterator as a possible null dereference.
    std::ostringstream read;
    read << stat.rdbuf();
    const std::string text = std::move(read).str();
    // The command name in parentheses may hold blanks; the fields count from after it.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Steps over the parenthesis and the blank behind it, so the first word read is field 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // Field 22 is the process's start in clock ticks since boot.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) startTicks = std::stoull(field);
    }
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0.0;
    if (!(uptimeFile >> uptime) || startTicks == 0) return -1.0;
    // Both times count from boot. At 100 ticks a second, an uptime of 500.25 s and a start at tick
    // 50000 give (500.25 - 500) * 1000 = 250 ms.
    return (uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace

std::string FrameStatsJson(const engine::SdlBackendReport& report) {
    // The first frame builds the atlas pages and fonts; it is reported on its own.
    std::vector<engine::FrameRecord> steady(report.frames.begin() + (report.frames.size() > 1 ? 1 : 0),
                                            report.frames.end());
    // Of 100 frames 98 are summed up. Of two frames the second stays, because one is left by now,
    // and a single frame is kept as well.
    if (steady.size() > 1) steady.erase(steady.begin());  // its interval spans the first frame's set-up
    rusage usage{};
    // Linux counts ru_maxrss in KiB, so one division by 1024 below gives MiB, where the byte count
    // of the texts needs two.
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::json json{
        {"renderer", report.rendererName},
        {"output", {report.outputSize.x, report.outputSize.y}},
        {"refreshRate", report.refreshRate},
        {"frames", report.frames.size()},
        {"firstFrameWorkMs", report.frames.empty() ? 0.0 : report.frames.front().workMs},
        {"firstFrameWallClockNs", report.firstFrameWallClockNs},
        {"workMs", Summary(steady, [](const auto& f) { return f.workMs; })},
        {"presentMs", Summary(steady, [](const auto& f) { return f.presentMs; })},
        {"intervalMs", Summary(steady, [](const auto& f) { return f.intervalMs; })},
        {"drawCalls", Summary(steady, [](const auto& f) { return f.drawCalls; })},
        {"textureSwitches", Summary(steady, [](const auto& f) { return f.textureSwitches; })},
        {"peakResidentMb", static_cast<double>(usage.ru_maxrss) / 1024.0},
        {"caches",
         {{"emojiPictures", report.emojiPictures},
          {"emojiPages", report.emojiPages},
          {"textEntries", report.textEntries},
          {"textMb", static_cast<double>(report.textBytes) / (1024.0 * 1024.0)},
          {"textOwnPages", report.textAtlasPages}}},
    };
    if (report.firstFrameShown) {
        // The moment is found backwards, as the process's age now less the time since the frame
        // was shown: an age of 5000 ms and a frame 4200 ms ago give 800.
        const double sinceFirst =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *report.firstFrameShown)
                .count();
        json["firstFrameSinceStartMs"] = std::round(ProcessAgeMs() - sinceFirst);
    }
    return json.dump();
}

bool WriteFrameStats(const engine::SdlBackendReport& report, const std::filesystem::path& path) {
    const std::string text = FrameStatsJson(report) + "\n";
    if (path == "-") {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream out(path);
    out << text;
    // The stream buffers, so a full disk may show only at the flush. A failed open or write leaves
    // the stream failed too, and this one test catches them all.
    if (!out.flush()) {
        engine::log::Error("cannot write the frame figures to {}", path.string());
        return false;
    }
    return true;
}

}  // namespace daymerge_app
