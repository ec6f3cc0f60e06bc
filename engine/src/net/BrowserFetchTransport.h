#pragma once
// HTTP in a browser page (web build only): the browser's Fetch carries each request.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/net/IHttpTransport.h"

namespace engine::net {

/// Each answer is posted to the main thread (`MainThread::Post`) and delivered there unless
/// cancelled meanwhile, as with the other transports. The browser's own rules apply on top: the
/// server must allow the page's origin (CORS), TLS is the browser's, and an extra CA file cannot
/// be added from a page.
class BrowserFetchTransport final : public IHttpTransport {
public:
    std::uint64_t Send(HttpRequest request, OnResponse onResponse) override;
    void Cancel(std::uint64_t id) override;

    /// Who waits for which answer; answers arriving after the transport went find it gone.
    struct Waiting {
        std::unordered_map<std::uint64_t, OnResponse> byId;
    };

private:
    std::uint64_t m_nextId = 1;
    std::shared_ptr<Waiting> m_waiting = std::make_shared<Waiting>();
};

}  // namespace engine::net
