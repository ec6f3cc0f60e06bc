#pragma once
// Where the game's sounds go: the device's mixer, nowhere, or a list a test reads.
//
//     auto sink = engine::audio::MakeDeviceAudioSink();   // a null sink when there is no device
//     sink->Load("merge", samples);                        // 16-bit mono at SAMPLE_RATE
//     sink->Play("merge");                                 // returns at once; mixing is the device's
//
// Choices made here:
// - Sounds are named and loaded once as sample buffers, so a game can make its own sounds at
//   start; playing only queues the buffer on a free channel and never waits for the device.
// - Switching sound or music off is the sink's: a switched-off sound is not played (nor
//   recorded), and music switched off stops and resumes when switched on again.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

inline constexpr int SAMPLE_RATE = 22050;

class IAudioSink {
public:
    virtual ~IAudioSink() = default;

    /// Keeps `samples` (16-bit mono at SAMPLE_RATE) under `name`, replacing an earlier one.
    virtual void Load(std::string_view name, std::vector<std::int16_t> samples) = 0;
    /// Plays a loaded sound once if sound is on; an unknown name plays nothing.
    virtual void Play(std::string_view name) = 0;
    /// Loops a loaded sound as music while music is on.
    virtual void PlayMusic(std::string_view name) = 0;

    void SetSoundOn(bool on) { m_soundOn = on; }
    bool SoundOn() const { return m_soundOn; }
    void SetMusicOn(bool on) {
        if (m_musicOn == on) return;
        m_musicOn = on;
        OnMusicSwitched();
    }
    bool MusicOn() const { return m_musicOn; }

protected:
    virtual void OnMusicSwitched() {}

private:
    bool m_soundOn = true;
    bool m_musicOn = true;
};

/// Plays nothing: headless runs, builds without a mixer, machines without an audio device.
class NullAudioSink final : public IAudioSink {
public:
    void Load(std::string_view, std::vector<std::int16_t>) override {}
    void Play(std::string_view) override {}
    void PlayMusic(std::string_view) override {}
};

/// Records the names it is asked to play, in order, for tests.
class RecordingAudioSink final : public IAudioSink {
public:
    void Load(std::string_view name, std::vector<std::int16_t> samples) override {
        loaded.emplace_back(name);
        (void)samples;
    }
    void Play(std::string_view name) override {
        if (SoundOn()) played.emplace_back(name);
    }
    void PlayMusic(std::string_view name) override { music = name; }
    /// The music loop would be heard now.
    bool MusicPlaying() const { return !music.empty() && MusicOn(); }

    std::vector<std::string> loaded;
    std::vector<std::string> played;
    std::string music;
};

/// The device's mixer when one opens, else a null sink. Call after the window backend started
/// SDL; honours SDL_AUDIODRIVER (the dummy driver included).
std::unique_ptr<IAudioSink> MakeDeviceAudioSink();

}  // namespace engine::audio
