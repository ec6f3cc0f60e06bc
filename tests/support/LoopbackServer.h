#pragma once
// An HTTP server on 127.0.0.1 for the length of a test, on a port the system picks.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::test {

/// Routes are added to `server` before `Start`. `Hang()` gives a handler that holds its answer
/// back until the server stops (a peer that accepts and never answers).
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_server(std::move(server)) {
        // One request per connection: a connection left open by the client would hold the
        // server's stop for its keep-alive time.
        m_server->set_keep_alive_max_count(1);
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *m_server; }

    /// Binds (the socket accepts from here on) and serves on a thread; answers the port.
    int Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // A stop before the loop has begun would be lost, and the loop would then never end.
        while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_port;
    }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }

    int port() const { return m_port; }
    std::string Url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port);
    }

    httplib::Server::Handler Hang() {
        return [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            m_release.wait(lock, [this] { return m_released; });
            response.status = 503;
        };
    }

    /// A port of 127.0.0.1 that nothing listens on (a connection to it is refused).
    static int ClosedPort() {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(sock);
        return ntohs(address.sin_port);
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
};

}  // namespace engine::test
