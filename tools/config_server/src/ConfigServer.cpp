/*
 * Answers a configuration client over HTTP or HTTPS from a folder of files: a POST hands out a new
 * client id and stores it in clients.json, and a GET gives either the data version for an
 * application version or the configuration text of one data version. Start checks the options,
 * binds the port and runs the listening loop on its own thread, until Stop ends and joins it.
 * Handlers run on the library's threads, so one mutex guards both the kept request list and
 * clients.json. Route wraps the handlers so that their requests are recorded before the answer
 * leaves.
 */
#include "daymerge_tools/ConfigServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

namespace daymerge_tools {
namespace {

constexpr const char* BASE = "/configuration-feeder";

// Nothing means the file could not be opened; an empty file gives an empty string, which the
// callers that parse JSON then reject as unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Through the stream buffer: g++ 12 reports istreambuf_iterator as a possible null dereference.
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Written beside and renamed over, so a reader never sees half a file.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    // The temporary name is fixed for a given path, so two writers of one file must not overlap;
    // ClientId holds m_mutex for that.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. A failed write returns early and
        // leaves the old file as it was.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

void Answer(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

// Makes a random version 4 UUID, 36 characters long. It has its own mutex for the shared random
// device, so it can be called while m_mutex is held, as ClientId does.
std::string NewUuid() {
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    unsigned char bytes[16];
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device() & 0xFF);
    // The high four bits of byte 6 hold the version, the top two bits of byte 8 the variant: 0xAB
    // becomes 0x4B here, and 0xFF becomes 0xBF below.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(HEX[bytes[i] >> 4]);
        text.push_back(HEX[bytes[i] & 0x0F]);
    }
    return text;
}

// Guards names that become part of a file path: separators are refused, and so is a leading dot,
// which rules out "..". A dot further in is fine, so "1.2.0" passes. The loop takes unsigned char
// because isalnum is undefined for negative values.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != '+') return false;
    }
    return true;
}

ConfigServer::ConfigServer(ConfigServerOptions options) : m_options(std::move(options)) {}

// A std::thread destroyed while still joinable would terminate the program, so the thread is
// joined here if nobody called Stop.
ConfigServer::~ConfigServer() { Stop(); }

// Names the port really bound, so it is meaningful only after Start has succeeded; with port 0 in
// the options it shows the one the system picked.
std::string ConfigServer::Url() const {
    return std::string(m_options.tlsCert.empty() ? "http" : "https") + "://" + m_options.host + ":" +
           std::to_string(m_port);
}

std::vector<ConfigServer::Received> ConfigServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void ConfigServer::Log(const std::string& line) const {
    if (m_options.log) m_options.log(line);
}

// Returns false with the reason in error, which may be null. On success the loop is already
// running and requests are accepted.
bool ConfigServer::Start(std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (!std::filesystem::is_directory(m_options.root))
        return fail("the folder " + m_options.root.string() + " does not exist");
    // True when just one of the two is given.
    if (m_options.tlsCert.empty() != m_options.tlsKey.empty()) return fail("--tls-cert and --tls-key go together");
    if (m_options.tlsCert.empty()) {
        m_server = std::make_unique<httplib::Server>();
    } else {
        auto server = std::make_unique<httplib::SSLServer>(m_options.tlsCert.c_str(), m_options.tlsKey.c_str());
        if (!server->is_valid()) return fail("the certificate or key cannot be read");
        m_server = std::move(server);
    }
    // One request per connection: a client that keeps its connection open would otherwise hold
    // a stop back for the keep-alive time.
    m_server->set_keep_alive_max_count(1);
    m_server->set_payload_max_length(CONFIG_SERVER_MAX_BODY_BYTES);
    // The routes are registered before the loop starts, so even the first request finds them.
    Route();
    if (m_options.port == 0) {
        m_port = m_server->bind_to_any_port(m_options.host);
    } else {
        // -1 matches what bind_to_any_port gives on failure, so one check covers both ways.
        m_port = m_server->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) return fail("cannot listen on " + m_options.host + ":" + std::to_string(m_options.port));
    // Binding was done on the caller's thread, so a port in use is reported by Start itself; only
    // the accept loop runs here.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the loop has begun would be lost, and the loop would then never end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!m_server->is_running()) {
        Stop();
        return fail("the server did not start listening");
    }
    return true;
}

// Can be called before Start or more than once: without a server or a joinable thread it does
// nothing. Stopping must come first, as the join waits for the loop to end.
void ConfigServer::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

namespace {
// The request this thread has noted already (see Route); the logger notes only the others.
thread_local const httplib::Request* t_noted = nullptr;
}  // namespace

// Takes m_mutex itself, so it must run after a handler has returned and released it, as the
// wrapper in Route does.
void ConfigServer::Note(const httplib::Request& request, const httplib::Response& response) {
    Received received;
    received.method = request.method;
    received.path = request.path;
    for (const auto& [key, value] : request.params) received.params.emplace(key, value);
    received.status = response.status;
    std::lock_guard lock(m_mutex);
    if (m_options.keptRequests == 0) {
        m_received.clear();
        return;
    }
    if (m_received.size() >= m_options.keptRequests) {
        // Drops the oldest entries to leave room for one more: with 3 kept and 3 held, excess is
        // 1, so 2 remain and the new one makes 3 again.
        const auto excess = m_received.size() - m_options.keptRequests + 1;
        m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(excess));
    }
    m_received.push_back(std::move(received));
}

void ConfigServer::Route() {
    // A request is noted before its answer is sent, so a client that has its answer finds it in
    // Requests(); the logger runs only after the answer is out, and notes those no route took.
    const auto noted = [this](void (ConfigServer::*handle)(const httplib::Request&, httplib::Response&)) {
        return [this, handle](const httplib::Request& request, httplib::Response& response) {
            (this->*handle)(request, response);
            Note(request, response);
            t_noted = &request;
        };
    };
    // Cleared before each request, because a later request on the same thread may lie at the same
    // address and would then pass for one already noted.
    m_server->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_noted = nullptr;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server->Post(std::string(BASE) + "/clientId", noted(&ConfigServer::ClientId));
    m_server->Get(std::string(BASE) + "/config", noted(&ConfigServer::Config));
    m_server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (t_noted != &request) Note(request, response);
        t_noted = nullptr;
        Log(request.method + " " + request.path + " -> " + std::to_string(response.status));
    });
}

void ConfigServer::ClientId(const httplib::Request& request, httplib::Response& response) {
    const std::string appId = request.get_param_value("appId");
    if (appId.empty()) return Answer(response, 400, "appId is missing");

    // Held from reading to writing, so two clients asking at once cannot each read the old list
    // and lose the other's id.
    std::lock_guard lock(m_mutex);
    const auto path = m_options.root / "clients.json";
    nlohmann::json clients = nlohmann::json::object();
    if (auto text = ReadFile(path)) {
        // With exceptions off, bad JSON gives a discarded value, which is not an object. Answering
        // 500 then keeps the damaged file from being overwritten with a fresh one.
        clients = nlohmann::json::parse(*text, nullptr, false);
        if (!clients.is_object()) {
            Log("clients.json cannot be read; no client id is handed out until it is mended");
            return Answer(response, 500, "clients.json cannot be read");
        }
    }
    const std::string clientId = NewUuid();
    // An application seen for the first time gets a null entry here, which the next line turns
    // into an empty list.
    auto& list = clients[appId];
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(clientId);
    if (!WriteFileAtomically(path, clients.dump(2) + "\n"))
        return Answer(response, 500, "clients.json cannot be written");
    Answer(response, 200, clientId);
}

void ConfigServer::Config(const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("protocolVersion") != "2.0")
        return Answer(response, 400, "protocolVersion 2.0 expected");
    const std::string appId = request.get_param_value("coordinate.appId");
    const std::string appVersion = request.get_param_value("coordinate.appVersion");
    const std::string dataVersion = request.get_param_value("coordinate.dataVersion");
    if (appId.empty() || dataVersion.empty())
        return Answer(response, 400, "coordinate.appId and coordinate.dataVersion are needed");

    // Version 0.0.0 asks which data version to use; the answer is that version as plain text,
    // which can be sent back as dataVersion to get the configuration itself.
    if (dataVersion == "0.0.0") {
        const auto text = ReadFile(m_options.root / "index.json");
        if (!text) return Answer(response, 500, "index.json is missing");
        const auto index = nlohmann::json::parse(*text, nullptr, false);
        if (!index.is_object()) {
            Log("index.json cannot be read");
            return Answer(response, 500, "index.json cannot be read");
        }
        const auto app = index.find(appId);
        if (app == index.end() || !app->is_object()) return Answer(response, 404, "unknown application " + appId);
        // An exact application version wins over "*": with {"1.2": "7.1", "*": "7.0"}, version 1.2
        // gets 7.1 and 1.3 gets 7.0. An exact entry that is not a string gives 404, without
        // falling back to "*".
        auto version = app->find(appVersion);
        if (version == app->end()) version = app->find("*");
        if (version == app->end() || !version->is_string()) {
            return Answer(response, 404, "no data version for application version " + appVersion);
        }
        return Answer(response, 200, version->get<std::string>());
    }

    // Only presence is checked; the id is not compared with those in clients.json.
    if (request.get_param_value("coordinate.clientId").empty())
        return Answer(response, 400, "coordinate.clientId is missing");
    // Needed only from here on, where both names form a path; the index lookup above uses appId
    // merely as a key.
    if (!IsPlainName(appId) || !IsPlainName(dataVersion))
        return Answer(response, 400, "not a plain application id or data version");
    const auto text = ReadFile(m_options.root / appId / (dataVersion + ".json"));
    if (!text) return Answer(response, 404, "no configuration " + appId + "/" + dataVersion + ".json");
    // The text is sent as stored, without parsing, so a broken configuration file reaches the
    // client unchanged.
    response.status = 200;
    response.set_content(*text, "application/json");
}

}  // namespace daymerge_tools
