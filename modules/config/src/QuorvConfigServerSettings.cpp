/*
 * Reads the config server settings from a JSON resource, checks them and builds the server URL.
 * LoadQuorvConfigServerSettings parses the resource and fills the settings through ReadJson, and
 * gives nothing when the load fails or a field issue is recorded. It does not run IsValid, so
 * loaded settings can still lack a usable server. IsValid and GetServerUrl rest on the same host
 * rule, IsAcceptedServerHost, so settings that pass IsValid also give a URL for the selected type.
 */
#include "qmodules/config/QuorvConfigServerSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/net/Http.h"
#include "engine/resources/Resources.h"

namespace qmodules::config {
namespace {

// Empty text counts as blank, since all_of is true over an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string WithoutTrailingSlashes(std::string_view host) {
    while (host.ends_with('/')) host.remove_suffix(1);
    return std::string(host);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void ConfigServerData::ReadJson(JsonObjectReader& reader) {
    reader.Read("serverName", serverName);
    reader.Read("appId", appId);
    reader.Read("serverType", serverType);
}

bool IsAcceptedServerHost(std::string_view host) {
    // A '?' or '#' would pull the path that GetServerUrl appends into the query or fragment.
    if (host.find_first_of(" \t\r\n?#") != std::string_view::npos) return false;
    if (StartsWithNoCase(host, "https://"))
        return host.size() > 8 && host.substr(8).find('@') == std::string_view::npos;
    return engine::net::IsLoopbackHttpUrl(host);
}

std::optional<std::string> QuorvConfigServerSettings::GetServerUrl(EServerType serverType) const {
    const std::string& host = serverType == EServerType::PRODUCTION ? productionServerHost : developmentServerHost;
    if (!IsAcceptedServerHost(host)) return std::nullopt;
    return WithoutTrailingSlashes(host) + std::string(SERVER_PATH);
}

bool QuorvConfigServerSettings::IsValid(std::vector<std::string>& errors) const {
    // The caller's list may already hold errors, so only growth counts: 2 before and 2 after is
    // valid, 2 before and 3 after is not.
    const std::size_t before = errors.size();
    if (serverOptions.empty()) errors.emplace_back("At least 1 server option has to be set");
    if (IsBlank(selectedServerAppId)) errors.emplace_back("the selected server option has to have 'appId' defined");
    if (!GetServerUrl(selectedServerType)) {
        errors.emplace_back("the selected server's address has to begin with https:// (http:// only on this machine)");
    }
    return errors.size() == before;
}

std::optional<QuorvConfigServerSettings> LoadQuorvConfigServerSettings(std::string_view resourcePath,
                                                                       std::string* error) {
    std::string reason;
    auto json = engine::Resources::LoadJson(resourcePath, &reason);
    // JSON that parses to an array or a number is no load failure, so it gets its reason here.
    if (json && !json->is_object()) reason = Quoted(resourcePath) + " is not a JSON object";
    if (!json || !json->is_object()) {
        if (error) *error = reason;
        return std::nullopt;
    }
    ConfigReadContext context;
    QuorvConfigServerSettings settings;
    JsonObjectReader reader(*json, context);
    settings.ReadJson(reader);
    // One field issue rejects the whole resource; only the first is reported.
    if (!context.issues.empty()) {
        if (error) {
            const ConfigReadIssue& first = context.issues.front();
            *error = Quoted(resourcePath) + ": " + first.field + ": " + first.message;
        }
        return std::nullopt;
    }
    return settings;
}

void QuorvConfigServerSettings::ReadJson(JsonObjectReader& reader) {
    reader.Read("requestTimeout", requestTimeout);
    reader.Read("configRequestTimeout", configRequestTimeout);
    reader.Read("maxConfigBytes", maxConfigBytes);
    reader.Read("serverOptions", serverOptions);
    reader.Read("selectedServerAppId", selectedServerAppId);
    reader.Read("selectedServerType", selectedServerType);
    reader.Read("selectedIndex", selectedIndex);
    reader.Read("productionServerHost", productionServerHost);
    reader.Read("developmentServerHost", developmentServerHost);
    reader.Read("extraCaFile", extraCaFile);
}

}  // namespace qmodules::config
