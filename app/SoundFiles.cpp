/*
 * Synthesises each named sound and stores it as a WAV file. WriteSoundFiles makes the folder, then
 * passes the samples of one name after another to WriteWav, which puts a 44-byte header before
 * them, number by number, through PutLittleEndian. The first failure ends the run with status 1
 * and leaves the files already written in place.
 */
#include "SoundFiles.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/audio/AudioSink.h"
#include "game/audio/GameSounds.h"

namespace daymerge_app {
namespace {

// Shifting sends the lowest byte first whatever the machine's own byte order, as WAV wants it:
// 0x1234 in 2 bytes goes out as 34 12.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(engine::audio::SAMPLE_RATE);
    out.write("RIFF", 4);
    // This size leaves out the 8 bytes up to its own end, so the 44-byte header counts as 36. For
    // 100 samples, 200 bytes, it is 236.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);        // the format chunk's size
    PutLittleEndian(out, 1, 2);         // PCM
    PutLittleEndian(out, 1, 2);         // mono
    PutLittleEndian(out, rate, 4);      // frames per second
    PutLittleEndian(out, rate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);         // bytes per frame
    PutLittleEndian(out, 16, 2);        // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    // The unsigned cast keeps the bit pattern of negative samples: -2 goes out as FE FF.
    for (std::int16_t sample : samples) PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
    return static_cast<bool>(out);
}

}  // namespace

int WriteSoundFiles(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "daymerge: cannot make the folder %s: %s\n", directory.c_str(), error.message().c_str());
        return 1;
    }
    for (const std::string& name : game::SoundNames()) {
        const std::filesystem::path path = std::filesystem::path(directory) / (name + ".wav");
        if (!WriteWav(path, game::SynthesiseSound(name))) {
            std::fprintf(stderr, "daymerge: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    std::printf("%zu sounds written to %s\n", game::SoundNames().size(), directory.c_str());
    return 0;
}

}  // namespace daymerge_app
