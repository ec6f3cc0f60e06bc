#pragma once
// One HTTP request with its outcome, readable on the main thread once it is done.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpTypes.h"

namespace engine::net {

class IHttpTransport;

/// Made with `Get`, `PostEmptyForm` or `PostJson`, set up (time limit, body limit, CA file), then `Send`.
/// It is done on the main thread in a later `MainThread::Drain`; its outcome then stays as it is.
/// Destroying a request in flight cancels it: nothing of it arrives afterwards. It is sent on the
/// transport of the engine context current at `Send`.
class WebRequest {
public:
    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> PostEmptyForm(std::string url);
    /// A POST of `body` as "application/json" (the caller makes the text).
    static std::unique_ptr<WebRequest> PostJson(std::string url, std::string body);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Time limit in seconds of the whole exchange; 0 for none.
    double timeout = 0.0;
    std::size_t maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
    /// A larger body is not sent; the request ends as a connection error.
    std::size_t maxRequestBytes = DEFAULT_MAX_REQUEST_BYTES;
    /// PEM file of extra certificate authorities (see `HttpRequest::extraCaFile`).
    std::string extraCaFile;

    /// Starts the request (once; later calls do nothing). `onDone`, when given, is called on
    /// the main thread when it is done.
    void Send(std::function<void(WebRequest&)> onDone = {});
    /// Ends a request in flight as a connection error "Request aborted".
    void Abort();

    const std::string& Url() const { return m_request.url; }
    HttpMethod Method() const { return m_request.method; }
    bool IsSent() const { return m_sent; }
    bool IsDone() const { return m_response.result != HttpResult::InProgress; }
    HttpResult Result() const { return m_response.result; }
    long ResponseCode() const { return m_response.status; }
    const std::string& Error() const { return m_response.error; }
    /// The body received.
    const std::string& Text() const { return m_response.body; }

private:
    WebRequest(HttpMethod method, std::string url);
    void Finish(HttpResponse response);

    HttpRequest m_request;
    HttpResponse m_response;
    std::function<void(WebRequest&)> m_onDone;
    // The transport it was sent on, which may end first (with its context).
    std::weak_ptr<IHttpTransport> m_transport;
    std::uint64_t m_transferId = 0;
    bool m_sent = false;
};

}  // namespace engine::net
