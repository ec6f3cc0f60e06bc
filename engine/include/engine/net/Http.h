#pragma once
// The process's HTTP transport and the small helpers that build safe URLs.

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/IHttpTransport.h"

namespace engine::net {

class Http {
public:
    /// The transport of the current engine context: the one set, else libcurl's (made on first
    /// use, its worker thread started by the first request). It ends with the context.
    static IHttpTransport& Transport();
    static std::shared_ptr<IHttpTransport> SharedTransport();
    /// Replaces the current context's transport (a test's fake, or nullptr for curl again).
    /// Requests in flight on the old one are dropped with it.
    static void SetTransport(std::shared_ptr<IHttpTransport> transport);
};

/// Percent-encodes every byte except the unreserved characters (letters, digits, "-._~"), so
/// that a value put in a query can never add a parameter or end the query.
std::string PercentEncode(std::string_view value);

/// True for "http://" addresses whose host is this machine (127.0.0.1, [::1], localhost): the
/// only places plain HTTP is accepted for.
bool IsLoopbackHttpUrl(std::string_view url);

}  // namespace engine::net
