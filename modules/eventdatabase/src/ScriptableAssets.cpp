// The settings-asset forms of buses and databases, and the table that makes every reference to
// one asset path share one asset.

#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/app/Context.h"
#include "engine/resources/Resources.h"
#include "qmodules/eventdatabase/ScriptableDatabasedEventBus.h"
#include "qmodules/eventdatabase/ScriptableEventBus.h"
#include "qmodules/eventdatabase/ScriptableEventDatabase.h"

namespace qmodules::events {
namespace {

template <class T>
using Loaded = engine::LoadResult<std::shared_ptr<T>>;

// Assets stay loaded as long as the engine context, as the assets a scene references do.
template <class T>
struct LoadedAssetTable {
    std::unordered_map<std::string, std::shared_ptr<T>> assets;
};

// Each asset type has its own table, parked in the current engine context and made at first use,
// so one path loaded as two types gives two separate assets.
template <class T>
std::unordered_map<std::string, std::shared_ptr<T>>& LoadedAssets() {
    engine::Context& context = engine::Context::Current();
    auto* parked = context.Find<LoadedAssetTable<T>>();
    return (parked != nullptr ? *parked : context.Emplace<LoadedAssetTable<T>>()).assets;
}

// The asset's JSON object, or the reason there is none.
std::optional<nlohmann::json> ReadObject(std::string_view resourcePath, std::string* error) {
    auto json = engine::Resources::LoadJson(resourcePath, error);
    if (!json) {
        *error = "settings asset: " + *error;
        return std::nullopt;
    }
    // An array or a bare value parses as JSON too, but find on it returns end, so without this
    // check its fields would read as absent instead of failing.
    if (!json->is_object()) {
        *error =
            "settings asset '" + std::string(resourcePath) + "': expected a JSON object, found " + json->type_name();
        return std::nullopt;
    }
    return json;
}

// The text field `key` of an asset; absent reads as empty.
bool ReadText(const nlohmann::json& json, const char* key, std::string_view resourcePath, std::string* out,
              std::string* error) {
    auto found = json.find(key);
    // `out` is left untouched here, so it reads as empty only because callers pass a fresh string.
    if (found == json.end()) return true;
    // A field that is present but null or a number fails, unlike an absent one.
    if (!found->is_string()) {
        *error = "settings asset '" + std::string(resourcePath) + "': \"" + key + "\" must be text";
        return false;
    }
    *out = found->get<std::string>();
    return true;
}

// `make` builds the asset from its JSON object, or returns null after writing the reason to the
// error string. It runs only when the path is not in the table yet, and before this function
// returns, so it may capture the path view.
template <class T, class Make>
Loaded<T> LoadShared(std::string_view resourcePath, Make&& make) {
    auto& assets = LoadedAssets<T>();
    // The path is compared exactly as written: two spellings of one file would give two assets.
    if (auto found = assets.find(std::string(resourcePath)); found != assets.end()) return Loaded<T>::Ok(found->second);
    std::string error;
    auto json = ReadObject(resourcePath, &error);
    if (!json) return Loaded<T>::Fail(error);
    std::shared_ptr<T> asset = make(*json, &error);
    if (asset == nullptr) return Loaded<T>::Fail(error);
    // Only a finished asset enters the table, so a failed load is tried afresh on the next call.
    assets.emplace(std::string(resourcePath), asset);
    return Loaded<T>::Ok(std::move(asset));
}

}  // namespace

EventBus& ScriptableEventBus::Bus() {
    // The bus is made at the first call and then kept, so everyone holding this asset gets the
    // same bus.
    if (m_cachedEventBus == nullptr) m_cachedEventBus = std::make_unique<EventBus>();
    return *m_cachedEventBus;
}

Loaded<ScriptableEventBus> ScriptableEventBus::Load(std::string_view resourcePath) {
    // The object's fields are ignored, yet the file must still load as a JSON object or no bus
    // asset is made.
    return LoadShared<ScriptableEventBus>(
        resourcePath, [](const nlohmann::json&, std::string*) { return std::make_shared<ScriptableEventBus>(); });
}

EventDatabase& ScriptableEventDatabase::Database() {
    // The database is built from m_id at first use, so loading the asset alone does not create it.
    if (!m_cachedDatabase) m_cachedDatabase.emplace(m_id);
    return *m_cachedDatabase;
}

Loaded<ScriptableEventDatabase> ScriptableEventDatabase::Load(std::string_view resourcePath) {
    return LoadShared<ScriptableEventDatabase>(resourcePath,
                                               [resourcePath](const nlohmann::json& json, std::string* error) {
                                                   std::string id;
                                                   // A missing "m_id" is no error: the database then
                                                   // gets an empty id.
                                                   if (!ReadText(json, "m_id", resourcePath, &id, error))
                                                       return std::shared_ptr<ScriptableEventDatabase>();
                                                   return std::make_shared<ScriptableEventDatabase>(std::move(id));
                                               });
}

ScriptableDatabasedEventBus::ScriptableDatabasedEventBus(std::shared_ptr<ScriptableEventDatabase> database,
                                                         std::shared_ptr<ScriptableEventBus> eventBus)
    : m_database(std::move(database)), m_eventBus(std::move(eventBus)) {}

DatabasedEventBus& ScriptableDatabasedEventBus::Bus() {
    // Both pointers are dereferenced unchecked, so neither may be null; Load ensures this by
    // failing when either part fails. The shared pointers also keep both assets alive as long as
    // this one.
    if (!m_cachedPocoVersion) m_cachedPocoVersion.emplace(*m_eventBus, *m_database);
    return *m_cachedPocoVersion;
}

Loaded<ScriptableDatabasedEventBus> ScriptableDatabasedEventBus::Load(std::string_view resourcePath) {
    return LoadShared<ScriptableDatabasedEventBus>(
        resourcePath, [resourcePath](const nlohmann::json& json, std::string* error) {
            std::shared_ptr<ScriptableDatabasedEventBus> none;
            std::string databasePath;
            std::string busPath;
            // The first field that is not text ends the load, and its message is the one reported.
            if (!ReadText(json, "m_database", resourcePath, &databasePath, error) ||
                !ReadText(json, "m_eventBus", resourcePath, &busPath, error)) {
                return none;
            }
            // Both parts go through their own tables, so two assets that name the same bus path
            // send on one bus. A part that loads stays in its table even when the other fails.
            auto database = ScriptableEventDatabase::Load(databasePath);
            auto bus = ScriptableEventBus::Load(busPath);
            // If both parts fail, only the database's error is reported.
            if (!database || !bus) {
                *error = "settings asset '" + std::string(resourcePath) +
                         "': " + (database ? bus.Error() : database.Error());
                return none;
            }
            return std::make_shared<ScriptableDatabasedEventBus>(*database, *bus);
        });
}

}  // namespace qmodules::events
