/*
 * Carries the parsed command line as one plain struct: main lets CLI11 fill it, and Run reads it
 * to choose the kind of run.
 */
#pragma once
// What the command line asked for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daymerge_app {

inline constexpr std::string_view VERSION = "0.1.0";

struct AppOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;
    // Left empty, Run takes 1/60 second for scripted, autoplayed and headless runs.
    std::optional<double> fixedDt;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string device;
    std::string screenshot;
    std::string frameStats;
    bool noVsync = false;
    std::string script;
    bool autoplay = false;
    int runs = 1;
    std::string variant;
    std::optional<double> maxGameSeconds;
    double thinkSeconds = 0.0;
    std::string strategy;
    std::string report;
    std::string checkConfig;
    std::string resources;
    bool debugControls = false;
    std::string configServer;
    bool sound = false;
    std::string writeSounds;
};

}  // namespace daymerge_app
