// daymerge-config-server: serves configuration texts from a folder to the game's configuration
// client, for designers trying a balance and for tests.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "daymerge_tools/ConfigServer.h"

namespace {
// A signal handler may portably write only a flag of this type; volatile makes the waiting loop
// read it afresh on each pass.
volatile std::sig_atomic_t s_stop = 0;

// Only sets the flag: Stop joins a thread, which must not be done inside a signal handler, so main
// does it after its loop.
void StopOnSignal(int) { s_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    daymerge_tools::ConfigServerOptions options;
    std::string root;
    CLI::App cli{"Serves configuration texts from a folder to daymerge --config-server URL."};
    cli.add_option("--root", root, "Folder with index.json and <appId>/<dataVersion>.json")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--port", options.port, "Port to listen on (0: any free one)")->check(CLI::Range(0, 65535));
    cli.add_option("--host", options.host, "Address to listen on");
    cli.add_option("--tls-cert", options.tlsCert, "PEM certificate: serve HTTPS")->check(CLI::ExistingFile);
    cli.add_option("--tls-key", options.tlsKey, "PEM private key of the certificate")->check(CLI::ExistingFile);
    try {
        // Parsing throws for --help as well as for bad options; exit prints the fitting text and
        // gives 0 for help, nonzero for an error.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    options.root = root;
    // Each line is flushed at once, since output to a pipe or file would otherwise sit in the
    // buffer while the server runs.
    options.log = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    daymerge_tools::ConfigServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "daymerge-config-server: %s\n", error.c_str());
        return 1;
    }
    // Installed only once the server listens; until then Ctrl+C ends the process in the default
    // way.
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    std::printf("serving %s on %s/configuration-feeder\n", root.c_str(), server.Url().c_str());
    std::fflush(stdout);
    while (!s_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
