// The stored settings the game reads back at start-up: the configuration variant, the
// configuration tracker's user data and the device identifier. One input makes a settings
// database with those three rows, of any kind, then a start-up reads them.
//
// Input: byte 0 holds the form of the variant row (bits 0-2) and of the user data row
// (bits 3-5), byte 1 the form of the identifier row (bits 0-2); the rest is the three values,
// separated by zero bytes.

#include <sqlite3.h>

#include <cstring>

#include "FuzzSupport.h"
#include "engine/platform/Platform.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigData.h"
#include "qmodules/config/GameConfigurationTracker.h"
#include "qmodules/config/OfflineConfigDataLoader.h"
#include "qmodules/config/OfflineVariantSelector.h"

namespace {

// How a row is written; the kind column and the value's own type may disagree, as in a file
// that another program or a damaged disk wrote.
enum class Form { Absent, Text, Integer, Real, TextKindInteger, TextKindBlob, RealKindNull, ValueAsKind };

void Insert(sqlite3* db, std::string_view key, Form form, std::string_view value) {
    if (form == Form::Absent) return;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)", -1, &statement,
                       nullptr);
    const char* kind = form == Form::Integer                                ? "int"
                       : (form == Form::Real || form == Form::RealKindNull) ? "float"
                                                                            : "string";
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (form == Form::ValueAsKind) {
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(statement, 2, kind, -1, SQLITE_STATIC);
    }
    std::int64_t integer = 0;
    double real = 0.0;
    if (!value.empty()) {
        std::memcpy(&integer, value.data(), std::min(value.size(), sizeof integer));
        std::memcpy(&real, value.data(), std::min(value.size(), sizeof real));
    }
    switch (form) {
        case Form::Integer:
        case Form::TextKindInteger:
            sqlite3_bind_int64(statement, 3, integer);
            break;
        case Form::Real:
            sqlite3_bind_double(statement, 3, real);
            break;
        case Form::TextKindBlob:
            sqlite3_bind_blob(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            break;
        case Form::RealKindNull:
            sqlite3_bind_null(statement, 3);
            break;
        default:
            sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            break;
    }
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

std::string_view NextValue(std::string_view& rest) {
    const auto end = rest.find('\0');
    const std::string_view value = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::WorkRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto variantForm = static_cast<Form>(data[0] & 7);
    const auto userDataForm = static_cast<Form>((data[0] >> 3) & 7);
    const auto deviceForm = static_cast<Form>(data[1] & 7);
    std::string_view rest = fuzz::Text(data + 2, size - 2);
    const std::string_view variant = NextValue(rest);
    const std::string_view userData = NextValue(rest);
    const std::string_view device = NextValue(rest);

    const std::filesystem::path folder = fuzz::WorkRoot() / "data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    sqlite3_open((folder / engine::StoredSettings::FILE_NAME).c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    Insert(db, qmodules::config::OfflineVariantSelector::STORED_SETTINGS_KEY, variantForm, variant);
    Insert(db, qmodules::config::GameConfigurationTracker::STORED_SETTINGS_KEY, userDataForm, userData);
    Insert(db, engine::Platform::DEVICE_ID_KEY, deviceForm, device);
    sqlite3_close(db);

    auto& store = engine::StoredSettings::Default();
    store.Open(folder);
    {
        qmodules::config::OfflineConfigDataLoader loader;
        loader.sources.random = [](float least, float most) { return least + (most - least) * 0.25f; };
        auto config = loader.Load<game::ConfigData>();
        if (const auto& error = loader.LastError()) (void)error->message;
    }
    (void)engine::Platform::DeviceIdentifier();
    store.Save();
    store.Close();
    return 0;
}
