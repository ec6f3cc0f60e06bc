#pragma once
// Things that can stand where a program expects a file it reads: each made at a path, with a part
// of the reason `engine::CheckRegularFile` gives for refusing it.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace engine::test {

struct UnusualFile {
    const char* name;
    void (*make)(const std::filesystem::path& file, std::uintmax_t maxBytes);
    const char* reason;
};

inline const UnusualFile UNUSUAL_FILES[] = {
    {"a named pipe", [](const std::filesystem::path& f, std::uintmax_t) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     "not a regular file"},
    {"a link to an endless device",
     [](const std::filesystem::path& f, std::uintmax_t) { std::filesystem::create_symlink("/dev/zero", f); },
     "not a regular file"},
    {"a folder", [](const std::filesystem::path& f, std::uintmax_t) { std::filesystem::create_directory(f); },
     "is a folder"},
    {"a file past the size limit",
     [](const std::filesystem::path& f, std::uintmax_t maxBytes) {
         std::ofstream(f) << "x";
         std::filesystem::resize_file(f, maxBytes + 1);  // sparse: takes no room on the disk
     },
     "is larger than"},
};

}  // namespace engine::test
