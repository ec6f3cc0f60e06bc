#pragma once
// A configuration server for designers and tests: serves configuration texts from a folder.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace daymerge_tools {

/// The folder it serves:
///   index.json                  {"<appId>": {"<appVersion>": "<dataVersion>", "*": "<dataVersion>"}}
///                               the current data version per application version ("*": any other)
///   <appId>/<dataVersion>.json  the configuration text of that data version
///   clients.json                {"<appId>": ["<client id>", ...]}, the client ids handed out
/// Every request reads the folder again, so a change is served at once.
struct ConfigServerOptions {
    std::filesystem::path root;
    std::string host = "127.0.0.1";
    /// 0: a free port the system picks.
    int port = 0;
    /// PEM files; both set for HTTPS, neither for HTTP.
    std::string tlsCert;
    std::string tlsKey;
    /// One line per request and per problem; nothing when empty.
    std::function<void(const std::string&)> log;
    /// How many of the latest requests Requests() keeps; older ones are dropped, so a server
    /// left running does not grow without end.
    std::size_t keptRequests = 1000;
};

/// A request body larger than this is refused (413) before it is read whole; none of the
/// requests needs one.
inline constexpr std::size_t CONFIG_SERVER_MAX_BODY_BYTES = 64 * 1024;

/// Speaks the three requests of the configuration client under "/configuration-feeder":
///   POST clientId?appId=A                       a new client id (a random UUID), kept in the folder
///   GET  config?coordinate.appId=A&protocolVersion=2.0&coordinate.appVersion=V
///        &coordinate.dataVersion=0.0.0          the current data version, as plain text
///   GET  config?...&coordinate.dataVersion=D&coordinate.clientId=C
///                                               the configuration text of data version D
/// Application ids and data versions name files only when they are plain names (letters,
/// digits, "-", "_", ".", "+", not starting with a dot); others are refused.
class ConfigServer {
public:
    /// What one request carried, its query values decoded.
    struct Received {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;
        int status = 0;
    };

    explicit ConfigServer(ConfigServerOptions options);
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    /// Binds and serves on a thread of its own. False, with the reason, when it cannot.
    bool Start(std::string* error = nullptr);
    void Stop();

    int Port() const { return m_port; }
    /// "http://127.0.0.1:PORT" (https with TLS).
    std::string Url() const;
    /// The requests served so far, oldest first (at most the latest keptRequests).
    std::vector<Received> Requests() const;

private:
    void Route();
    void ClientId(const httplib::Request& request, httplib::Response& response);
    void Config(const httplib::Request& request, httplib::Response& response);
    void Log(const std::string& line) const;
    void Note(const httplib::Request& request, const httplib::Response& response);

    ConfigServerOptions m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
};

/// A random (version 4) UUID in its usual text form.
std::string NewUuid();

/// True for a name that may become part of a file name (see ConfigServer).
bool IsPlainName(const std::string& name);

}  // namespace daymerge_tools
