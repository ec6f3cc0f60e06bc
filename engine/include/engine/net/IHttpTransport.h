#pragma once
// Where HTTP requests go: the interface every transport (curl, a test's fake) implements.

#include <cstdint>
#include <functional>

#include "engine/net/HttpTypes.h"

namespace engine::net {

/// Carries requests off the main thread and hands each answer back on it.
class IHttpTransport {
public:
    /// Called on the main thread (inside `MainThread::Drain`) with the finished exchange.
    using OnResponse = std::function<void(HttpResponse)>;

    virtual ~IHttpTransport() = default;

    /// Starts the exchange; answers an id for `Cancel`. `onResponse` is called exactly once,
    /// unless the request is cancelled first. Main thread only.
    virtual std::uint64_t Send(HttpRequest request, OnResponse onResponse) = 0;
    /// Drops the exchange: its `onResponse` is never called. An unknown or finished id does
    /// nothing. Main thread only.
    virtual void Cancel(std::uint64_t id) = 0;
};

}  // namespace engine::net
