#include "engine/storage/StoredSettings.h"

#include "engine/log/Log.h"
#include "platform/BrowserPage.h"
#include "storage/SettingsDatabase.h"

#include <bit>
#include <csignal>
#include <system_error>

namespace engine {

namespace {

using detail::SettingValue;

// Floats compare by their bits so that -0.0 replaces 0.0 and a NaN is not written again.
bool SameValue(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

struct StoredSettings::Impl {
    // What every getter answers: the file's values with the pending changes applied.
    detail::SettingMap values;
    // Changes since the last successful save, replayed in full by the next save.
    detail::SettingChanges pending;
    bool clearAllPending = false;
    std::unique_ptr<detail::SettingsDatabase> database;
    std::filesystem::path filePath;
    // A store asked to open a folder that failed: its saves cannot reach the disk.
    bool openFailed = false;
    // Only the first of a run of failed saves is an error in the log; a game saves often.
    bool saveFailing = false;

    void Set(std::string_view key, SettingValue value) {
        auto it = values.find(key);
        if (it != values.end() && SameValue(it->second, value)) return;
        if (it == values.end())
            it = values.emplace(std::string(key), value).first;
        else
            it->second = value;
        auto change = pending.find(key);
        if (change == pending.end())
            pending.emplace(std::string(key), std::move(value));
        else
            change->second = std::move(value);
    }

    // A text, copied into the room the value and the pending change already have: a text set
    // again and again (a record saved with every event) allocates nothing once both are there.
    void SetText(std::string_view key, std::string_view text) {
        auto it = values.find(key);
        if (it == values.end()) return Set(key, std::string(text));
        auto* current = std::get_if<std::string>(&it->second);
        if (current == nullptr) return Set(key, std::string(text));
        if (*current == text) return;
        current->assign(text);
        auto change = pending.find(key);
        if (change == pending.end()) {
            pending.emplace(std::string(key), it->second);
        } else if (auto* waiting = change->second ? std::get_if<std::string>(&*change->second) : nullptr) {
            waiting->assign(text);
        } else {
            change->second = it->second;
        }
    }

    template <typename T>
    const T* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    void Reset() {
        database.reset();
        filePath.clear();
        values.clear();
        pending.clear();
        clearAllPending = false;
        openFailed = false;
        saveFailing = false;
    }
};

StoredSettings::StoredSettings() : m_impl(std::make_unique<Impl>()) {}
StoredSettings::~StoredSettings() = default;

StoredSettings& StoredSettings::Default() {
    static StoredSettings store;
    return store;
}

bool StoredSettings::Open(const std::filesystem::path& dataDir) {
    m_impl->Reset();
    m_impl->openFailed = true;
    if (dataDir.empty()) {
        log::Error("stored settings: no data folder; keeping values in memory only");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir, ec)) {
        log::Error("stored settings: cannot use the data folder {} ({}); keeping values in memory only",
                   dataDir.string(), ec ? ec.message() : "not a folder");
        return false;
    }
    // A write past the process's file-size limit would otherwise end the game with SIGXFSZ; ignored,
    // the write fails with EFBIG and the save reports it like any other failed write.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::filesystem::path file = dataDir / FILE_NAME;
    m_impl->database = detail::SettingsDatabase::Open(file, m_impl->values);
    if (!m_impl->database) return false;
    m_impl->filePath = file;
    m_impl->openFailed = false;
    return true;
}

void StoredSettings::Close() { m_impl->Reset(); }

const std::filesystem::path& StoredSettings::FilePath() const { return m_impl->filePath; }

bool StoredSettings::HasKey(std::string_view key) const { return m_impl->values.find(key) != m_impl->values.end(); }

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = m_impl->Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = m_impl->Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = m_impl->Find<float>(key);
    return value ? *value : defaultValue;
}

StoredSettings::GotOrCreated StoredSettings::GetOrCreateString(
    std::string_view key, const std::function<bool(std::string_view)>& usable,
    const std::function<std::optional<std::string>()>& make) {
    Impl& impl = *m_impl;
    GotOrCreated result;
    // A change of this key not yet saved is this process's own word on it.
    if (impl.database && impl.pending.find(key) == impl.pending.end() && !impl.clearAllPending) {
        std::optional<std::string> value;
        bool made = false;
        const std::optional<std::string> error =
            impl.database->GetOrInsertString(std::string(key), usable, make, value, made);
        if (!error || made) {
            if (value) {
                impl.values.insert_or_assign(std::string(key), *value);
                if (error) impl.pending.insert_or_assign(std::string(key), SettingValue(*value));
            }
            if (error) log::Error("stored settings: saving {} to {} failed ({})", key, impl.filePath.string(), *error);
            return {std::move(value), made, !error};
        }
        log::Warn("stored settings: reading {} from {} failed ({}); using the values read at start", key,
                  impl.filePath.string(), *error);
    }
    if (const std::string* stored = impl.Find<std::string>(key); stored && usable(*stored)) {
        result.value = *stored;
        return result;
    }
    result.value = make();
    if (!result.value) return result;
    result.created = true;
    SetString(key, *result.value);
    result.saved = Save();
    return result;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { m_impl->SetText(key, value); }
void StoredSettings::SetInt(std::string_view key, std::int32_t value) { m_impl->Set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { m_impl->Set(key, value); }

void StoredSettings::DeleteKey(std::string_view key) {
    // Recorded even for a key this store does not show: the file may hold a row of it that this
    // version could not read.
    if (auto it = m_impl->values.find(key); it != m_impl->values.end()) m_impl->values.erase(it);
    auto change = m_impl->pending.find(key);
    if (change == m_impl->pending.end())
        m_impl->pending.emplace(std::string(key), std::nullopt);
    else
        change->second = std::nullopt;
}

void StoredSettings::DeleteAll() {
    m_impl->values.clear();
    m_impl->pending.clear();
    m_impl->clearAllPending = true;
}

bool StoredSettings::Save() {
    Impl& impl = *m_impl;
    if (!HasUnsavedChanges()) return true;
    if (!impl.database && !impl.openFailed) {
        impl.pending.clear();
        impl.clearAllPending = false;
        return true;
    }

    std::optional<std::string> error = impl.database
                                           ? impl.database->Commit(impl.clearAllPending, impl.pending)
                                           : std::optional<std::string>("the data folder could not be opened");
    if (error) {
        const std::string where = impl.filePath.empty() ? std::string("the data folder") : impl.filePath.string();
        if (!impl.saveFailing)
            log::Error("stored settings: save to {} failed ({}); {} change(s) kept for the next save", where, *error,
                       impl.pending.size() + (impl.clearAllPending ? 1 : 0));
        else
            log::Debug("stored settings: save to {} failed again ({})", where, *error);
        impl.saveFailing = true;
        return false;
    }
    if (impl.saveFailing) log::Info("stored settings: saving to {} works again", impl.filePath.string());
    detail::BrowserStorageSaved();
    impl.saveFailing = false;
    impl.pending.clear();
    impl.clearAllPending = false;
    return true;
}

bool StoredSettings::HasUnsavedChanges() const { return !m_impl->pending.empty() || m_impl->clearAllPending; }

}  // namespace engine
