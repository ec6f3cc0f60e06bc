/*
 * Wraps one HTTP exchange as an object that is sent once and finishes once. Send copies the public
 * settings into the request and passes it to the shared transport; the answer, or Abort, ends in
 * Finish, which stores the response and runs the callback. Destroying an unfinished request
 * cancels it without calling back.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/Http.h"

namespace engine::net {

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(HttpMethod::Get, std::move(url)));
}

std::unique_ptr<WebRequest> WebRequest::PostEmptyForm(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(HttpMethod::PostEmptyForm, std::move(url)));
}

std::unique_ptr<WebRequest> WebRequest::PostJson(std::string url, std::string body) {
    auto request = std::unique_ptr<WebRequest>(new WebRequest(HttpMethod::PostBody, std::move(url)));
    request->m_request.body = std::move(body);
    request->m_request.contentType = "application/json";
    return request;
}

WebRequest::WebRequest(HttpMethod method, std::string url) {
    m_request.method = method;
    m_request.url = std::move(url);
}

WebRequest::~WebRequest() {
    // Both the delivery and this run on the main thread, so after Cancel nothing reaches `this`.
    if (m_sent && !IsDone()) {
        if (auto transport = m_transport.lock()) transport->Cancel(m_transferId);
    }
}

void WebRequest::Send(std::function<void(WebRequest&)> onDone) {
    // A second call is ignored, and its callback is dropped.
    if (m_sent) return;
    m_sent = true;
    m_onDone = std::move(onDone);
    m_request.timeoutSeconds = timeout;
    m_request.maxResponseBytes = maxResponseBytes;
    m_request.maxRequestBytes = maxRequestBytes;
    m_request.extraCaFile = extraCaFile;
    auto transport = Http::SharedTransport();
    // Kept weakly and remembered per request, because ids are counted per transport, each from 1:
    // after SetTransport, cancelling through the new transport could hit another request's id.
    m_transport = transport;
    m_transferId = transport->Send(m_request, [this](HttpResponse response) { Finish(std::move(response)); });
}

void WebRequest::Abort() {
    if (!m_sent || IsDone()) return;
    // Cancelling first makes sure the transport does not deliver a late answer. Finish then runs
    // the callback before Abort returns.
    if (auto transport = m_transport.lock()) transport->Cancel(m_transferId);
    HttpResponse aborted;
    aborted.result = HttpResult::ConnectionError;
    aborted.error = "Request aborted";
    Finish(std::move(aborted));
}

void WebRequest::Finish(HttpResponse response) {
    if (IsDone()) return;
    // A finished request must not carry InProgress, so such a response is turned into an error.
    if (response.result == HttpResult::InProgress) response.result = HttpResult::ConnectionError;
    m_response = std::move(response);
    // The callback may destroy this request. It is therefore moved to a local, and nothing after
    // the call touches a member.
    if (auto onDone = std::move(m_onDone)) onDone(*this);
}

}  // namespace engine::net
