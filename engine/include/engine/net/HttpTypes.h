#pragma once
// What one HTTP exchange asks for and what it got back.

#include <cstddef>
#include <string>

namespace engine::net {

enum class HttpMethod {
    Get,
    /// A POST whose body is an empty form (`application/x-www-form-urlencoded`, no fields).
    PostEmptyForm,
    /// A POST carrying `HttpRequest::body` with `HttpRequest::contentType`.
    PostBody,
};

/// How a request ended.
enum class HttpResult {
    /// Not finished yet.
    InProgress,
    /// An answer arrived with a status below 400; its body is complete.
    Success,
    /// No complete answer: no connection, a TLS failure, the time limit, a body over its limit,
    /// the request aborted.
    ConnectionError,
    /// An answer with a status of 400 or more.
    ProtocolError,
};

/// Bodies are capped unless a request says otherwise, so a server cannot fill the memory.
inline constexpr std::size_t DEFAULT_MAX_RESPONSE_BYTES = 16 * 1024 * 1024;
/// A request body above its limit is not sent: the request ends as a connection error at once.
inline constexpr std::size_t DEFAULT_MAX_REQUEST_BYTES = 16 * 1024 * 1024;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// "http://" or "https://" only; a redirect is not followed.
    std::string url;
    /// Whole time limit of the exchange, connection included; 0 for none.
    double timeoutSeconds = 0.0;
    /// A longer body ends the request as a connection error.
    std::size_t maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
    /// The body of a `PostBody` request, and its media type ("application/json"). A type holding
    /// a control character (a second header smuggled in) ends the request as a connection error.
    std::string body;
    std::string contentType;
    /// A longer body is not sent (see DEFAULT_MAX_REQUEST_BYTES).
    std::size_t maxRequestBytes = DEFAULT_MAX_REQUEST_BYTES;
    /// A PEM file of certificate authorities trusted besides the system's (a private server);
    /// empty for the system's alone. TLS peers and host names are always verified.
    std::string extraCaFile;
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    /// The HTTP status, 0 when no answer arrived.
    long status = 0;
    /// The body as received (complete for Success and ProtocolError).
    std::string body;
    /// What went wrong, in words, for the two errors ("HTTP 500", "Timeout was reached ...").
    std::string error;
};

const char* ToString(HttpResult result);

/// Why `request` must not be sent as it stands (a body over its limit, a bad content type);
/// empty when it may be. Every transport asks before it sends.
std::string RequestProblem(const HttpRequest& request);

}  // namespace engine::net
