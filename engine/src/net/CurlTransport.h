#pragma once
// HTTP over libcurl: one worker thread drives every transfer with curl's multi interface.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/net/IHttpTransport.h"

namespace engine::net {

/// Transfers run on the worker; each answer is posted to the main thread (`MainThread::Post`)
/// and delivered there unless cancelled meanwhile. The worker starts with the first request and
/// is stopped (its transfers abandoned) when the transport is destroyed.
class CurlTransport final : public IHttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    std::uint64_t Send(HttpRequest request, OnResponse onResponse) override;
    void Cancel(std::uint64_t id) override;

    /// One exchange as the worker holds it (defined with the worker).
    struct Transfer;

private:
    // Who waits for an answer; touched on the main thread only.
    struct Delivery {
        OnResponse onResponse;
    };

    void RunWorker();
    void StartWorker();
    void Deliver(std::uint64_t id, HttpResponse response);

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_incoming;
    std::vector<std::uint64_t> m_cancelled;
    bool m_stopping = false;
    void* m_multi = nullptr;
    std::thread m_worker;
    std::uint64_t m_nextId = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<Delivery>> m_deliveries;
    // Keeps the deliveries' owner alive for answers already posted when the transport goes.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace engine::net
