/*
 * Carries HTTP requests through Emscripten's fetch in the web build and turns each outcome into an
 * HttpResponse. Send files the callback under a new id in the shared Waiting table, then hands a
 * heap-allocated Exchange to the fetch as its user data. Finished takes that exchange back, builds
 * the response and posts it to the main thread, where the callback is looked up, removed and run.
 * An id that is no longer in the table means the answer is dropped, which is all that cancelling
 * relies on.
 */
#ifdef __EMSCRIPTEN__

#include "net/BrowserFetchTransport.h"

#include <cstring>
#include <string>

#include <emscripten/fetch.h>

#include "engine/async/MainThread.h"

namespace engine::net {
namespace {

// One exchange in flight, owned by its fetch until the browser finishes it.
struct Exchange {
    // Weak, so a fetch still in flight does not keep the table alive once the transport that owns
    // it is destroyed.
    std::weak_ptr<BrowserFetchTransport::Waiting> waiting;
    std::uint64_t id = 0;
    HttpRequest request;
    // The header list handed to the fetch: name, value, end.
    const char* headers[3] = {nullptr, nullptr, nullptr};
};

// Answers reach their owners inside the frame's main-thread posts, as with the other
// transports; one cancelled meanwhile, or whose transport went, is dropped there.
void PostAnswer(std::weak_ptr<BrowserFetchTransport::Waiting> waiting, std::uint64_t id, HttpResponse response) {
    MainThread::Post([waiting = std::move(waiting), id, response = std::move(response)]() mutable {
        auto live = waiting.lock();
        if (!live) return;
        auto found = live->byId.find(id);
        if (found == live->byId.end()) return;
        // The callback is moved out and its entry erased before the call, so a callback that sends
        // or cancels requests can change the table without touching an iterator still in use here.
        IHttpTransport::OnResponse onResponse = std::move(found->second);
        live->byId.erase(found);
        if (onResponse) onResponse(std::move(response));
    });
}

HttpResponse ResponseOf(const emscripten_fetch_t& fetch, const HttpRequest& request) {
    HttpResponse response;
    response.status = fetch.status;
    if (fetch.status == 0) {
        response.result = HttpResult::ConnectionError;
        response.error = "no answer from " + request.url + " (no connection, refused by the browser, or timed out)";
        return response;
    }
    // The size is checked once the whole body is in memory. The status goes back to 0, so an
    // oversized answer looks like a failed connection rather than an HTTP reply.
    if (static_cast<std::size_t>(fetch.numBytes) > request.maxResponseBytes) {
        response.result = HttpResult::ConnectionError;
        response.status = 0;
        response.error = "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
        return response;
    }
    // The length is passed explicitly, so zero bytes inside the body survive; assign must not be
    // given a null pointer, hence the replacement.
    response.body.assign(fetch.data != nullptr ? fetch.data : "", static_cast<std::size_t>(fetch.numBytes));
    if (fetch.status >= 400) {
        response.result = HttpResult::ProtocolError;
        response.error = "HTTP " + std::to_string(fetch.status);
    } else {
        response.result = HttpResult::Success;
    }
    return response;
}

// Serves as both the success and the error callback. It takes ownership of the exchange back from
// userData, and must copy the body into the response before emscripten_fetch_close frees the
// fetch's data.
void Finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(fetch->userData));
    HttpResponse response = ResponseOf(*fetch, exchange->request);
    emscripten_fetch_close(fetch);
    PostAnswer(exchange->waiting, exchange->id, std::move(response));
}

}  // namespace

std::uint64_t BrowserFetchTransport::Send(HttpRequest request, OnResponse onResponse) {
    const std::uint64_t id = m_nextId++;
    m_waiting->byId.emplace(id, std::move(onResponse));
    auto exchange = std::make_unique<Exchange>();
    exchange->waiting = m_waiting;
    exchange->id = id;
    exchange->request = std::move(request);

    // A refused request is answered through the same post as a real one, and its exchange is freed
    // on return because no fetch has taken it over.
    if (std::string problem = RequestProblem(exchange->request); !problem.empty()) {
        HttpResponse refused;
        refused.result = HttpResult::ConnectionError;
        refused.error = std::move(problem);
        PostAnswer(exchange->waiting, id, std::move(refused));
        return id;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Refers to the exchange's own copy, since the parameter has been moved from. The pointers
    // taken from it below stay valid because the exchange keeps its heap address after release().
    const HttpRequest& sent = exchange->request;
    const bool post = sent.method == HttpMethod::PostEmptyForm || sent.method == HttpMethod::PostBody;
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(sent.timeoutSeconds * 1000.0);
    if (sent.method == HttpMethod::PostEmptyForm) {
        exchange->headers[0] = "Content-Type";
        exchange->headers[1] = "application/x-www-form-urlencoded";
        attr.requestHeaders = exchange->headers;
    } else if (sent.method == HttpMethod::PostBody) {
        // The exchange keeps the body and the header texts until the fetch has finished.
        exchange->headers[0] = "Content-Type";
        exchange->headers[1] = sent.contentType.c_str();
        attr.requestHeaders = exchange->headers;
        attr.requestData = sent.body.data();
        attr.requestDataSize = sent.body.size();
    }
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    // Ownership of the exchange leaves this function at release(), so the URL is copied first and
    // the call does not depend on how long the exchange lives.
    const std::string url = exchange->request.url;
    attr.userData = exchange.release();
    emscripten_fetch(&attr, url.c_str());
    return id;
}

// Only forgets the callback: the browser's fetch runs on, and Finished still frees its exchange.
// An unknown or already answered id changes nothing.
void BrowserFetchTransport::Cancel(std::uint64_t id) { m_waiting->byId.erase(id); }

}  // namespace engine::net

#endif
