#include "engine/audio/AudioSink.h"

#include <map>

#include "engine/log/Log.h"

#if __has_include(<SDL2/SDL_mixer.h>)
#define DAYMERGE_HAS_MIXER 1
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#endif

namespace engine::audio {

#ifdef DAYMERGE_HAS_MIXER
namespace {

/// SDL2_mixer's channels: sounds on channels 1.., the music loop on channel 0 (a chunk, so it
/// needs no file or decoder).
class MixerAudioSink final : public IAudioSink {
public:
    static constexpr int MUSIC_CHANNEL = 0;
    static constexpr int CHANNELS = 12;
    /// Switched off, the music fades out this fast instead of stopping mid-wave (a click).
    static constexpr int MUSIC_FADE_OUT_MS = 120;

    ~MixerAudioSink() override {
        Mix_HaltChannel(-1);
        for (auto& [name, sound] : m_sounds) Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Load(std::string_view name, std::vector<std::int16_t> samples) override {
        auto found = m_sounds.find(std::string(name));
        if (found != m_sounds.end()) {
            Mix_HaltChannel(-1);
            Mix_FreeChunk(found->second.chunk);
            m_sounds.erase(found);
        }
        if (samples.empty()) return;
        Sound sound{std::move(samples), nullptr};
        sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                        static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
        if (sound.chunk == nullptr) return;
        m_sounds.emplace(std::string(name), std::move(sound));
    }

    void Play(std::string_view name) override {
        if (!SoundOn()) return;
        if (Mix_Chunk* chunk = Find(name)) Mix_PlayChannel(-1, chunk, 0);  // a busy mixer drops it
    }

    void PlayMusic(std::string_view name) override {
        m_music = name;
        OnMusicSwitched();
    }

protected:
    void OnMusicSwitched() override {
        if (!MusicOn()) {
            Mix_FadeOutChannel(MUSIC_CHANNEL, MUSIC_FADE_OUT_MS);
            return;
        }
        Mix_HaltChannel(MUSIC_CHANNEL);
        if (Mix_Chunk* chunk = Find(m_music)) Mix_PlayChannel(MUSIC_CHANNEL, chunk, -1);
    }

private:
    struct Sound {
        std::vector<std::int16_t> samples;  // the chunk points into these; the vector never grows again
        Mix_Chunk* chunk;
    };

    Mix_Chunk* Find(std::string_view name) {
        auto found = m_sounds.find(std::string(name));
        return found == m_sounds.end() ? nullptr : found->second.chunk;
    }

    std::map<std::string, Sound> m_sounds;
    std::string m_music;
};

}  // namespace
#endif

std::unique_ptr<IAudioSink> MakeDeviceAudioSink() {
#ifdef DAYMERGE_HAS_MIXER
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warn("No audio device ({}); the game stays silent", SDL_GetError());
        return std::make_unique<NullAudioSink>();
    }
    // Exactly our format, no changes allowed: the sounds are handed over as raw samples, which the
    // mixer takes to be in the device's format, so a device at another rate or with two channels
    // would play them at the wrong speed. SDL converts for such a device behind the mixer.
    if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        log::Warn("The mixer did not open ({}); the game stays silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioSink>();
    }
    Mix_AllocateChannels(MixerAudioSink::CHANNELS);
    Mix_ReserveChannels(1);  // the music channel is never taken by a sound
    return std::make_unique<MixerAudioSink>();
#else
    return std::make_unique<NullAudioSink>();
#endif
}

}  // namespace engine::audio
