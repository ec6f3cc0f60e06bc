// The store's behaviour as its callers see it: kinds, defaults, visibility and what a save commits.

#include "engine/storage/StoredSettings.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::StoredSettings;
using storage_test::LogCapture;
using storage_test::TempDir;

using Value = std::variant<std::string, std::int32_t, float>;
/// The whole expected content of a store over a fixed set of probe keys; absent keys are missing.
using Content = std::map<std::string, Value>;

// A variant holds exactly one alternative, so get_if answers non-null in just one of these lines
// and a single setter runs. Value{7}, for instance, reaches SetInt alone.
void Set(StoredSettings& store, const std::string& key, const Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
    if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
}

// The getter of the value's kind, given a default that differs from the value, must answer the
// value itself; floats compare by bits so that -0.0 and NaN count.
void ExpectValue(const StoredSettings& store, const std::string& key, const Value& value) {
    EXPECT_TRUE(store.HasKey(key)) << "key \"" << key << "\"";
    if (auto* s = std::get_if<std::string>(&value)) {
        // The default is the value plus "?", so it can never equal the value. For the stored empty
        // string the default is "?", and a getter that fell back to it would fail here.
        EXPECT_EQ(store.GetString(key, *s + "?"), *s) << key;
    } else if (auto* i = std::get_if<std::int32_t>(&value)) {
        // Flipping the lowest bit gives a different default without overflow: 7 gives 6, 0 gives
        // 1, and the largest int gives 2147483646, where adding 1 would be undefined.
        EXPECT_EQ(store.GetInt(key, *i ^ 1), *i) << key;
    } else {
        const float f = std::get<float>(value);
        // Comparing with == would reject NaN against itself and accept 0.0 for -0.0, so both sides
        // are compared as 32-bit patterns.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 12345.0f)), std::bit_cast<std::uint32_t>(f))
            << key << " = " << f;
    }
}

// The loop runs over the probes and not over the expected content. A key is checked only if it is
// listed in probes, so a new key in a Content needs a probe as well.
void ExpectContent(const StoredSettings& store, const Content& expected, const std::vector<std::string>& probes) {
    for (const std::string& key : probes) {
        auto it = expected.find(key);
        if (it == expected.end()) {
            EXPECT_FALSE(store.HasKey(key)) << "key \"" << key << "\" should be missing";
        } else {
            ExpectValue(store, key, it->second);
        }
    }
}

struct KindCase {
    std::string key;
    Value value;
};

// Keys must stay distinct, because the round trip sets the whole table before it checks any of it.
// The entries with quotes and SQL text check that keys and values are kept as plain data, and the
// string with a nul passes its length 3 because construction from the bare literal would stop
// after "a".
const std::vector<KindCase> KIND_CASES = {
    {"plain", std::string("hello")},
    {"empty string", std::string()},
    {"unicode", std::string("h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB2")},
    {"embedded nul", std::string("a\0b", 3)},
    {"it's \"quoted\"", std::string("'single' and \"double\" quotes")},
    {"'); DROP TABLE settings; --", std::string("still a value")},
    {"", std::string("the empty key")},
    {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 7},
    {"int min", std::numeric_limits<std::int32_t>::min()},
    {"int max", std::numeric_limits<std::int32_t>::max()},
    {"int zero", 0},
    {"float negative zero", -0.0f},
    {"float infinity", std::numeric_limits<float>::infinity()},
    {"float minus infinity", -std::numeric_limits<float>::infinity()},
    {"float nan", std::numeric_limits<float>::quiet_NaN()},
    {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
    {"float max", std::numeric_limits<float>::max()},
    {"float third", 1.0f / 3.0f},
};

// The writer is checked before the save and a second store after the writer has closed, so the
// second pass can only be answered from the file.
TEST(StoredSettings, EveryKindRoundTripsThroughTheFile) {
    TempDir dir;
    StoredSettings writer;
    ASSERT_TRUE(writer.Open(dir.Path()));
    EXPECT_EQ(writer.FilePath(), dir.Path() / "settings.db");
    for (const KindCase& c : KIND_CASES) Set(writer, c.key, c.value);
    for (const KindCase& c : KIND_CASES) ExpectValue(writer, c.key, c.value);
    ASSERT_TRUE(writer.Save());
    writer.Close();

    StoredSettings reader;
    ASSERT_TRUE(reader.Open(dir.Path()));
    for (const KindCase& c : KIND_CASES) ExpectValue(reader, c.key, c.value);
}

// Kinds are never converted: the text "12" is not parsed into 12, and the int 42 is not widened to
// 42.0f. A key of another kind answers like a missing one. No file is opened, so this covers the
// values held in memory.
TEST(StoredSettings, ReadingAnotherKindOrAMissingKeyAnswersTheDefault) {
    StoredSettings store;
    store.SetInt("int", 42);
    store.SetString("numeric text", "12");
    store.SetFloat("float", 2.5f);

    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("numeric text", -1), -1);
    EXPECT_EQ(store.GetFloat("numeric text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("float", -1), -1);
    // With no default passed, a string answers empty and, further down, a float answers 0.0f.
    EXPECT_EQ(store.GetString("float"), "");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
}

// A save follows each change of kind, so the file already holds the key as an int, then as a
// string, when the next kind replaces it. Replacing a value that was never saved would not
// exercise that.
TEST(StoredSettings, SettingAnotherKindReplacesTheValue) {
    TempDir dir;
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("key", 5);
    ASSERT_TRUE(store.Save());
    store.SetString("key", "five");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    ASSERT_TRUE(store.Save());
    store.SetFloat("key", 5.5f);
    EXPECT_EQ(store.GetString("key", "none"), "none");
    ASSERT_TRUE(store.Save());

    StoredSettings reader;
    ASSERT_TRUE(reader.Open(dir.Path()));
    EXPECT_EQ(reader.GetFloat("key"), 5.5f);
    EXPECT_EQ(reader.GetInt("key", -1), -1);
    EXPECT_EQ(reader.GetString("key", "none"), "none");
}

// One change to a store that already holds SAVED, with the content expected afterwards. The change
// is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ChangeCase {
    const char* name;
    void (*change)(StoredSettings&);
    Content after;
};

// CHANGE_CASES copies this map while it is being initialised. Objects in one source file are
// initialised in the order of their definitions, so SAVED has to stay above the table.
const Content SAVED = {{"a", 1}, {"b", std::string("two")}, {"c", 3.0f}};
// "d" is not in SAVED, so it serves both as the key that gets added and as the one that is
// missing.
const std::vector<std::string> PROBES = {"a", "b", "c", "d"};

const ChangeCase CHANGE_CASES[] = {
    {"set", [](StoredSettings& s) { s.SetInt("a", 10); }, {{"a", 10}, {"b", std::string("two")}, {"c", 3.0f}}},
    {"set a new key",
     [](StoredSettings& s) { s.SetString("d", ""); },
     {{"a", 1}, {"b", std::string("two")}, {"c", 3.0f}, {"d", std::string()}}},
    {"delete a key", [](StoredSettings& s) { s.DeleteKey("b"); }, {{"a", 1}, {"c", 3.0f}}},
    {"delete a missing key", [](StoredSettings& s) { s.DeleteKey("d"); }, SAVED},
    {"set then delete",
     [](StoredSettings& s) {
         // The delete has to cancel the pending set, or the save would still write d = 4.
         s.SetInt("d", 4);
         s.DeleteKey("d");
     },
     SAVED},
    {"delete then set",
     [](StoredSettings& s) {
         // The key comes back with another kind, from int 1 to float 0.5, so the set must win over
         // the earlier delete of the same key.
         s.DeleteKey("a");
         s.SetFloat("a", 0.5f);
     },
     {{"a", 0.5f}, {"b", std::string("two")}, {"c", 3.0f}}},
    {"delete all", [](StoredSettings& s) { s.DeleteAll(); }, {}},
    {"delete all then set",
     [](StoredSettings& s) {
         // Order matters here too: only the keys from before the clear may vanish, and the 4 set
         // after it must reach the file.
         s.DeleteAll();
         s.SetInt("d", 4);
     },
     {{"d", 4}}},
};

// Each case gets its own folder and store, so no case starts from what another one saved.
TEST(StoredSettings, ChangesAreVisibleAtOnceAndReachTheFileOnlyOnSave) {
    for (const ChangeCase& c : CHANGE_CASES) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        StoredSettings store;
        ASSERT_TRUE(store.Open(dir.Path()));
        for (const auto& [key, value] : SAVED) Set(store, key, value);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());

        c.change(store);
        ExpectContent(store, c.after, PROBES);
        {
            // This store opens the same folder while the first still has its change pending, and
            // must see the old content. The block destroys it before the first store saves.
            StoredSettings before;
            ASSERT_TRUE(before.Open(dir.Path()));
            ExpectContent(before, SAVED, PROBES);
        }
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        StoredSettings after;
        ASSERT_TRUE(after.Open(dir.Path()));
        ExpectContent(after, c.after, PROBES);
    }
}

// Changes are dropped in two ways here: by destroying a store that was never closed, and then by
// calling Close. Each time a store opened on the folder shows what is really in the file.
TEST(StoredSettings, ChangesNotSavedAreDroppedWhenTheStoreCloses) {
    TempDir dir;
    {
        StoredSettings store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("unsaved", 2);
        store.DeleteKey("saved");
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    // The pending delete was dropped along with the pending set, so the saved 1 is back.
    EXPECT_EQ(store.GetInt("saved"), 1);
    EXPECT_FALSE(store.HasKey("unsaved"));

    store.SetInt("unsaved", 2);
    store.Close();
    EXPECT_FALSE(store.HasKey("unsaved"));
    // This key is still in the file, but a closed store no longer answers for it.
    EXPECT_FALSE(store.HasKey("saved"));
    EXPECT_TRUE(store.FilePath().empty());
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_FALSE(store.HasKey("unsaved"));
}

// Saving first clears the flag, so it can only be raised again by the sets that follow. Repeating
// "x" and 0.0f must leave it down.
TEST(StoredSettings, SettingTheSameValueLeavesNothingToSave) {
    StoredSettings store;
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    ASSERT_TRUE(store.Save());
    store.SetString("s", "x");
    store.SetFloat("f", 0.0f);
    EXPECT_FALSE(store.HasUnsavedChanges());
    // 0.0f == -0.0f is true, so this counts as a change only if the store compares floats by more
    // than ==.
    store.SetFloat("f", -0.0f);
    EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST(StoredSettings, AStoreWithoutAFileWorksInMemory) {
    StoredSettings store;
    EXPECT_TRUE(store.FilePath().empty());
    store.SetString("key", "value");
    EXPECT_EQ(store.GetString("key"), "value");
    // A store that was never opened reports a successful save and clears the flag. After a failed
    // Open the same call answers false and the flag stays up.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());

    // Opening starts from what the file holds.
    TempDir dir;
    // The earlier save went to no file, so its value must not be carried into the folder opened
    // now.
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_FALSE(store.HasKey("key"));
}

// The three folders are an ordinary file, a path below that file, and an empty path. None can
// become a data folder, and each must leave a store that still takes and answers values.
TEST(StoredSettings, OpeningAFolderThatCannotBeUsedKeepsTheStoreInMemory) {
    TempDir dir;
    storage_test::WriteBytes(dir.Path() / "a file", "not a folder");
    for (const std::filesystem::path& folder :
         {dir.Path() / "a file", dir.Path() / "a file" / "below", std::filesystem::path()}) {
        SCOPED_TRACE(folder.string());
        // The capture is created before the store opens, so it sees what Open logs. Exactly one
        // line is expected for each failure.
        LogCapture log;
        StoredSettings store;
        EXPECT_FALSE(store.Open(folder));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(store.FilePath().empty());
        store.SetInt("key", 3);
        EXPECT_EQ(store.GetInt("key"), 3);
        EXPECT_FALSE(store.Save());
        // The value 3 reached no file, so it must still count as unsaved.
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    // The failed attempts must not have replaced or changed the file that stood in the way.
    EXPECT_EQ(storage_test::ReadBytes(dir.Path() / "a file"), "not a folder");
}

// Two folder levels are missing, so creating only the last one would fail. The file is looked for
// after a save, which leaves open whether Open or Save creates it.
TEST(StoredSettings, OpenCreatesTheDataFolder) {
    TempDir dir;
    const auto folder = dir.Path() / "nested" / "daymerge";
    StoredSettings store;
    ASSERT_TRUE(store.Open(folder));
    store.SetInt("key", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "settings.db"));
}

}  // namespace
