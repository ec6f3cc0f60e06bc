#pragma once
// Settings assets: plain structs read from JSON resources, so designers change them without a build.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadResult.h"
#include "engine/resources/Resources.h"

namespace engine {

/// Reads the JSON resource at `resourcePath` (see `Resources`) into a T through its nlohmann
/// `from_json`, starting from a default-made T. Write `from_json` so that missing fields keep
/// their defaults, for example with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT.
///
/// A missing file, malformed JSON, a top level that is not an object, or a field of the wrong
/// type gives an error naming the resource; nothing is thrown.
template <typename T>
LoadResult<T> LoadSettingsAsset(std::string_view resourcePath) {
    std::string error;
    auto json = Resources::LoadJson(resourcePath, &error);
    if (!json) return LoadResult<T>::Fail("settings asset: " + error);
    if (!json->is_object()) {
        return LoadResult<T>::Fail("settings asset '" + std::string(resourcePath) +
                                   "': expected a JSON object, found " + json->type_name());
    }
    try {
        T value{};
        json->get_to(value);
        return LoadResult<T>::Ok(std::move(value));
    } catch (const nlohmann::json::exception& e) {
        // Without the library's "[json.exception.type_error.302] " tag: the message is for a designer.
        std::string message = e.what();
        if (auto tag = message.find("] "); message.starts_with("[json.") && tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
        std::string file;
        if (auto path = Resources::Resolve(resourcePath)) file = " (" + path->string() + ")";
        return LoadResult<T>::Fail("settings asset '" + std::string(resourcePath) + "'" + file + ": " + message);
    }
}

}  // namespace engine
