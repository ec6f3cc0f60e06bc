// Every input of fuzz/reproducers/<target>/ goes through its fuzz target, built into this binary
// as a plain function: an input that once crashed a parser stays a test after its mend. A crash,
// an escaped exception or a sanitizer report fails the input's test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

// The entry points of fuzz/*_fuzz.cpp under the names this build gives them.
#define DAYMERGE_FUZZ_TARGET(name)                                             \
    extern "C" int FuzzOne_##name(const std::uint8_t* data, std::size_t size); \
    extern "C" int FuzzInit_##name(int* argc, char*** argv) __attribute__((weak));
DAYMERGE_FUZZ_TARGET(config_text)
DAYMERGE_FUZZ_TARGET(variant_list)
DAYMERGE_FUZZ_TARGET(settings_asset)
DAYMERGE_FUZZ_TARGET(style_asset)
DAYMERGE_FUZZ_TARGET(ui_looks)
DAYMERGE_FUZZ_TARGET(device_profiles)
DAYMERGE_FUZZ_TARGET(script)
DAYMERGE_FUZZ_TARGET(duration)
DAYMERGE_FUZZ_TARGET(stored_settings)
#undef DAYMERGE_FUZZ_TARGET

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*one)(const std::uint8_t*, std::size_t);
    int (*init)(int*, char***);  // null where the target has none
};

#define DAYMERGE_FUZZ_TARGET(name) \
    Target { #name, FuzzOne_##name, FuzzInit_##name }
const Target TARGETS[] = {
    DAYMERGE_FUZZ_TARGET(config_text), DAYMERGE_FUZZ_TARGET(variant_list), DAYMERGE_FUZZ_TARGET(settings_asset),
    DAYMERGE_FUZZ_TARGET(style_asset), DAYMERGE_FUZZ_TARGET(ui_looks),     DAYMERGE_FUZZ_TARGET(device_profiles),
    DAYMERGE_FUZZ_TARGET(script),      DAYMERGE_FUZZ_TARGET(duration),     DAYMERGE_FUZZ_TARGET(stored_settings),
};
#undef DAYMERGE_FUZZ_TARGET

struct Reproducer {
    const Target* target;
    fs::path file;
};

void PrintTo(const Reproducer& r, std::ostream* out) { *out << r.target->name << "/" << r.file.filename().string(); }

std::vector<Reproducer> AllReproducers() {
    std::vector<Reproducer> all;
    for (const Target& target : TARGETS) {
        const fs::path folder = fs::path(DAYMERGE_FUZZ_REPRODUCERS) / target.name;
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (auto& file : files) all.push_back({&target, std::move(file)});
    }
    return all;
}

// The targets copy the packaged resources into a folder under TMPDIR on their first input; here
// that is one scratch folder for the whole binary, removed at its end.
class ScratchFolder : public ::testing::Environment {
public:
    void SetUp() override {
        m_dir = std::make_unique<engine::test::TempDir>();
        ::setenv("TMPDIR", m_dir->Path().c_str(), 1);
    }
    void TearDown() override { m_dir.reset(); }

private:
    std::unique_ptr<engine::test::TempDir> m_dir;
};
[[maybe_unused]] const auto* const SCRATCH = ::testing::AddGlobalTestEnvironment(new ScratchFolder);

class FuzzReproducer : public ::testing::TestWithParam<Reproducer> {};

TEST_P(FuzzReproducer, IsReadWithoutAFault) {
    const Reproducer& r = GetParam();
    std::ifstream in(r.file, std::ios::binary);
    ASSERT_TRUE(in) << r.file;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (r.target->init) {
        int argc = 0;
        char** argv = nullptr;
        r.target->init(&argc, &argv);
    }
    EXPECT_EQ(r.target->one(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Reproducers, FuzzReproducer, ::testing::ValuesIn(AllReproducers()), [](const auto& info) {
    std::string name = std::string(info.param.target->name) + "_" + info.param.file.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

}  // namespace
