#pragma once
// The login step of the configuration-server client: a client id, then the current data version.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "qmodules/config/QuorvConfigServerSettings.h"

namespace engine {
class StoredSettings;
namespace net {
class WebRequest;
}
}  // namespace engine

namespace qmodules::config {

/// Gets the device's client id (stored, else a new one from the server) and asks the server
/// which data version applies to this application version. Made for one loading; completions
/// of requests that arrive after it is gone are dropped.
class QuorvConfigServerLoginController {
public:
    static constexpr std::string_view CACHED_CLIENT_ID_KEY = "QUORV_CACHED_CLIENT_ID";

    using OnLogin = std::function<void(const std::string& clientId, const std::string& dataVersion)>;
    using OnLoginError = std::function<void(long code, const std::string& message)>;

    /// `applicationVersion` is the game's own version string.
    QuorvConfigServerLoginController(engine::StoredSettings& store, std::string applicationVersion);
    ~QuorvConfigServerLoginController();
    QuorvConfigServerLoginController(const QuorvConfigServerLoginController&) = delete;
    QuorvConfigServerLoginController& operator=(const QuorvConfigServerLoginController&) = delete;

    /// Keeps the settings and call-backs, then starts getting the client id. Either call-back
    /// may run before this returns (a settings problem is found without asking the network).
    void Initialize(std::shared_ptr<const QuorvConfigServerSettings> settings, OnLogin onLogin,
                    OnLoginError onLoginError);

    /// Forgets the stored client id (not written to disk at once).
    void ClearUserCache();

    const std::string& clientId() const { return m_clientId; }
    const std::string& dataVersion() const { return m_dataVersion; }

    /// The URLs of the two requests, every value percent-encoded.
    std::string ClientIdUrl(const std::string& base) const;
    std::string DataVersionUrl(const std::string& base) const;

private:
    void GetClientId();
    void DownloadConfigVersion();
    void Fail(const engine::net::WebRequest& request);
    void Send(std::unique_ptr<engine::net::WebRequest> request,
              void (QuorvConfigServerLoginController::*onSuccess)(const engine::net::WebRequest&));
    void OnClientId(const engine::net::WebRequest& request);
    void OnDataVersion(const engine::net::WebRequest& request);

    engine::StoredSettings& m_store;
    const std::string m_applicationVersion;
    std::shared_ptr<const QuorvConfigServerSettings> m_settings;
    OnLogin m_onLogin;
    OnLoginError m_onLoginError;
    std::string m_base;
    std::string m_clientId;
    std::string m_dataVersion;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The text of an answer without surrounding blanks and line ends, when it is a usable client
/// id (letters, digits, "-", "_", ".", at most 128) or data version (also "+", at most 64);
/// empty otherwise.
std::string UsableClientId(std::string_view answer);
std::string UsableDataVersion(std::string_view answer);

/// The login error text of a failed request: "NetworkError: ", "HttpError: " or "Download
/// didn't succeed, but also didn't failed correctly: ", followed by the request's error.
std::string LoginErrorText(const engine::net::WebRequest& request);

}  // namespace qmodules::config
