/*
 * Gets the two values a download needs from the configuration server: a client id and the current
 * data version. Initialize starts the chain: a usable stored id goes straight to
 * DownloadConfigVersion, otherwise one is requested, checked and stored first. Send carries both
 * requests and routes the answer to a success method or to Fail. A run ends in m_onLogin with both
 * values or in m_onLoginError with a code and a text. The steps share m_settings, m_base and
 * m_clientId, so they must run in this order.
 */
#include "qmodules/config/QuorvConfigServerLoginController.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/config/EngineWebRequestHelper.h"

namespace qmodules::config {
namespace {

using engine::net::HttpResult;
using engine::net::PercentEncode;
using engine::net::WebRequest;

// Returns a view into the given text, which must outlive the result.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Returns the trimmed answer, or an empty string if it is blank, too long or holds a character
// outside the allowed set. " abc-1\n" gives "abc-1", while "a b" gives nothing because of the
// inner space. An error page in HTML fails on its '<' in the same way.
std::string Usable(std::string_view answer, std::size_t longest, std::string_view extra) {
    const std::string_view text = Trimmed(answer);
    // The length is checked after trimming, so a trailing line break does not count against the
    // limit.
    if (text.empty() || text.size() > longest) return {};
    const bool allowed = std::all_of(text.begin(), text.end(), [extra](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || extra.find(static_cast<char>(c)) != extra.npos;
    });
    return allowed ? std::string(text) : std::string();
}

}  // namespace

std::string UsableClientId(std::string_view answer) { return Usable(answer, 128, ""); }
// '+' is allowed here but not in a client id: "1.0+5" is a usable data version and an unusable id.
std::string UsableDataVersion(std::string_view answer) { return Usable(answer, 64, "+"); }

// Connection and HTTP errors get different prefixes, so the message still shows the kind of
// failure when the response code says little.
std::string LoginErrorText(const WebRequest& request) {
    switch (request.Result()) {
        case HttpResult::ConnectionError:
            return "NetworkError: " + request.Error();
        case HttpResult::ProtocolError:
            return "HttpError: " + request.Error();
        default:
            return "Download didn't succeed, but also didn't failed correctly: " + request.Error();
    }
}

QuorvConfigServerLoginController::QuorvConfigServerLoginController(engine::StoredSettings& store,
                                                                   std::string applicationVersion)
    : m_store(store), m_applicationVersion(std::move(applicationVersion)) {}

QuorvConfigServerLoginController::~QuorvConfigServerLoginController() = default;

// The call-backs are stored before GetClientId runs, because an unusable address is reported
// through m_onLoginError before this method returns.
void QuorvConfigServerLoginController::Initialize(std::shared_ptr<const QuorvConfigServerSettings> settings,
                                                  OnLogin onLogin, OnLoginError onLoginError) {
    m_settings = std::move(settings);
    m_onLogin = std::move(onLogin);
    m_onLoginError = std::move(onLoginError);
    GetClientId();
}

// Only the stored id is removed; a login already under way goes on with the one in m_clientId.
void QuorvConfigServerLoginController::ClearUserCache() { m_store.DeleteKey(CACHED_CLIENT_ID_KEY); }

std::string QuorvConfigServerLoginController::ClientIdUrl(const std::string& base) const {
    return base + "/clientId?appId=" + PercentEncode(m_settings->selectedServerAppId);
}

// Uses the same /config path as the loader's download, but with a fixed data version and no client
// id. OnDataVersion expects a short version text as the answer.
std::string QuorvConfigServerLoginController::DataVersionUrl(const std::string& base) const {
    return base + "/config?coordinate.appId=" + PercentEncode(m_settings->selectedServerAppId) +
           "&protocolVersion=2.0&coordinate.appVersion=" + PercentEncode(m_applicationVersion) +
           "&coordinate.dataVersion=0.0.0";
}

// Missing settings and an unusable address are handled alike. Past this check m_settings is not
// null, which the URL methods and Send rely on.
void QuorvConfigServerLoginController::GetClientId() {
    auto base = m_settings ? m_settings->GetServerUrl(m_settings->selectedServerType) : std::nullopt;
    if (!base) {
        // Nothing is sent to an address that is not https (or this machine).
        if (m_onLoginError) m_onLoginError(0, "NetworkError: the configuration server's address is not usable");
        return;
    }
    // Kept for the second request, so both go to the same server.
    m_base = *base;
    // A stored id that is not one (a damaged store) is replaced by a new one.
    m_clientId = UsableClientId(m_store.GetString(CACHED_CLIENT_ID_KEY));
    if (!m_clientId.empty()) {
        // With a stored id the first request is skipped and the client stays the same across runs.
        DownloadConfigVersion();
        return;
    }
    auto request = WebRequest::PostEmptyForm(ClientIdUrl(m_base));
    Send(std::move(request), &QuorvConfigServerLoginController::OnClientId);
}

void QuorvConfigServerLoginController::DownloadConfigVersion() {
    Send(WebRequest::Get(DataVersionUrl(m_base)), &QuorvConfigServerLoginController::OnDataVersion);
}

// Applies the same limits to both requests. onSuccess runs only for a successful result, so the
// answer methods need to check just the text.
void QuorvConfigServerLoginController::Send(std::unique_ptr<WebRequest> request,
                                            void (QuorvConfigServerLoginController::*onSuccess)(const WebRequest&)) {
    request->timeout = m_settings->requestTimeout;
    // Plenty for the expected answers, which are at most 128 or 64 characters after trimming.
    request->maxResponseBytes = 4096;
    request->extraCaFile = m_settings->extraCaFile;
    EngineWebRequestHelper::StartWebRequest(
        std::move(request), [this, alive = std::weak_ptr<bool>(m_alive), onSuccess](std::unique_ptr<WebRequest>& done) {
            // Must come before any use of members: the controller may have been destroyed while
            // the request was under way.
            if (!alive.lock()) return;
            if (done->Result() != HttpResult::Success) return Fail(*done);
            (this->*onSuccess)(*done);
        });
}

// The caller gets the response code and the readable text; the log also names the address.
void QuorvConfigServerLoginController::Fail(const WebRequest& request) {
    engine::log::Warn("configuration server: {} failed: {}", request.Url(), request.Error());
    if (m_onLoginError) m_onLoginError(request.ResponseCode(), LoginErrorText(request));
}

void QuorvConfigServerLoginController::OnClientId(const WebRequest& request) {
    // Checked before it is stored, so an error page sent with a success status does not become
    // this client's id.
    std::string clientId = UsableClientId(request.Text());
    if (clientId.empty()) {
        if (m_onLoginError) {
            m_onLoginError(request.ResponseCode(), "InvalidAnswer: the server sent no usable client id");
        }
        return;
    }
    m_clientId = std::move(clientId);
    m_store.SetString(CACHED_CLIENT_ID_KEY, m_clientId);
    // Written at once: a process killed later would otherwise ask for a new client next time.
    m_store.Save();
    // Starts only now, so m_clientId is set by the time OnDataVersion hands it on.
    DownloadConfigVersion();
}

void QuorvConfigServerLoginController::OnDataVersion(const WebRequest& request) {
    std::string dataVersion = UsableDataVersion(request.Text());
    if (dataVersion.empty()) {
        if (m_onLoginError) {
            m_onLoginError(request.ResponseCode(), "InvalidAnswer: the server sent no usable data version");
        }
        return;
    }
    m_dataVersion = std::move(dataVersion);
    // The last step, because the receiver may start another loading from within this call and
    // retire this controller.
    if (m_onLogin) m_onLogin(m_clientId, m_dataVersion);
}

}  // namespace qmodules::config
