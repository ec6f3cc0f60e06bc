// Starting a sound while the mixer runs (SDL's dummy driver mixes on a thread of its own, as a
// device does): the game's sink beside a bare Mix_PlayChannel of the same chunk. Either waits at
// most for the mixer's lock, never for the sound; every eighth start halts the channels, so the
// loop measures starts on free channels as well as on a full mixer (which drops the sound).

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSink.h"
#include "game/audio/GameSounds.h"

namespace {

constexpr const char* SOUND = "merge3";

void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

void BM_GameSinkPlay(benchmark::State& state) {
    UseDummyDriver();
    auto sink = engine::audio::MakeDeviceAudioSink();
    if (dynamic_cast<engine::audio::NullAudioSink*>(sink.get()) != nullptr) {
        state.SkipWithError("no mixer opened");
        return;
    }
    sink->Load(SOUND, game::SynthesiseSound(SOUND));
    int started = 0;
    for (auto _ : state) {
        if (++started % 8 == 0) Mix_HaltChannel(-1);
        sink->Play(SOUND);
    }
}
BENCHMARK(BM_GameSinkPlay);

void BM_BareMixPlayChannel(benchmark::State& state) {
    UseDummyDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(engine::audio::SAMPLE_RATE, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        state.SkipWithError("no mixer opened");
        return;
    }
    Mix_AllocateChannels(12);
    std::vector<std::int16_t> samples = game::SynthesiseSound(SOUND);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                         static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    int started = 0;
    for (auto _ : state) {
        if (++started % 8 == 0) Mix_HaltChannel(-1);
        benchmark::DoNotOptimize(Mix_PlayChannel(-1, chunk, 0));
    }
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_BareMixPlayChannel);

}  // namespace

BENCHMARK_MAIN();
