/*
 * Picks the transport that HTTP requests go through and offers the text and URL checks that
 * surround a request. The transport sits in a slot of the current engine context, is created on
 * first use to suit the platform, and can be replaced through SetTransport. RequestProblem is the
 * check that both the browser and the curl transport run before they start anything.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Context.h"
#ifdef __EMSCRIPTEN__
#include "net/BrowserFetchTransport.h"
#else
#include "net/CurlTransport.h"
#endif

namespace engine::net {
namespace {
// The transport of one engine context; it ends with the context (its worker joined).
struct HttpState {
    std::shared_ptr<IHttpTransport> transport;
};

// Returns a reference to the context's slot, creating an empty one if needed, so callers can fill
// or replace the transport in place.
std::shared_ptr<IHttpTransport>& Current() {
    Context& context = Context::Current();
    HttpState* state = context.Find<HttpState>();
    if (state == nullptr) state = &context.Emplace<HttpState>();
    return state->transport;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
    }
    return "?";
}

// An empty result means the request may be sent. Only PostBody carries a caller's body and content
// type, so the other methods pass unchecked.
std::string RequestProblem(const HttpRequest& request) {
    if (request.method != HttpMethod::PostBody) return {};
    if (request.body.size() > request.maxRequestBytes) {
        return "the request body is larger than " + std::to_string(request.maxRequestBytes) + " bytes";
    }
    // A line break in the content type would start another header line: "text/plain\r\nX: 1" is
    // refused at the byte 0x0D. The unsigned char keeps bytes from 0x80 up from comparing as
    // negative and counting as control characters.
    const bool control = std::any_of(request.contentType.begin(), request.contentType.end(),
                                     [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (request.contentType.empty() || control) return "the request's content type is not a single header value";
    return {};
}

std::shared_ptr<IHttpTransport> Http::SharedTransport() {
    auto& transport = Current();
#ifdef __EMSCRIPTEN__
    if (!transport) transport = std::make_shared<BrowserFetchTransport>();
#else
    if (!transport) transport = std::make_shared<CurlTransport>();
#endif
    return transport;
}

IHttpTransport& Http::Transport() { return *SharedTransport(); }

// Requests already sent hold only a weak pointer to the old transport. Setting null empties the
// slot, and the next SharedTransport call creates the platform's default again.
void Http::SetTransport(std::shared_ptr<IHttpTransport> transport) { Current() = std::move(transport); }

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" is C3 A9 and gives
// "%C3%A9", and a space gives "%20".
std::string PercentEncode(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(HEX[c >> 4]);
            encoded.push_back(HEX[c & 0x0F]);
        }
    }
    return encoded;
}

bool IsLoopbackHttpUrl(std::string_view url) {
    const std::string lower = Lower(url);
    constexpr std::string_view SCHEME = "http://";
    if (!lower.starts_with(SCHEME)) return false;
    std::string_view rest = std::string_view(lower).substr(SCHEME.size());
    // The authority ends at the first "/", "?" or "#"; a user part ("a@b") is not accepted.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string_view::npos) return false;
    std::string_view host = rest;
    // An IPv6 host contains colons itself, so it is cut after the closing bracket: "[::1]:8080"
    // gives "[::1]".
    if (host.starts_with("[")) {
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace engine::net
