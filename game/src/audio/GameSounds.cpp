#include "game/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/config/ConfigEnum.h"
#include "qmodules/events/EventBus.h"

namespace game {

using engine::audio::SAMPLE_RATE;
using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

namespace {

/// One note: a sine at `hz` (with a soft octave above), starting at `start` seconds.
struct Note {
    float hz;
    float start;
    float length;
    float volume = 0.35f;
};

std::vector<std::int16_t> Render(const std::vector<Note>& notes) {
    float end = 0.0f;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    std::vector<float> mix(static_cast<std::size_t>(end * SAMPLE_RATE) + 1, 0.0f);
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * SAMPLE_RATE);
        const auto count = static_cast<std::size_t>(n.length * SAMPLE_RATE);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float t = static_cast<float>(i) / SAMPLE_RATE;
            const float attack = std::min(1.0f, t / 0.008f);                            // no click at the start
            const float fade = std::exp(-4.0f * t / n.length) * (1.0f - t / n.length);  // soft tail to zero
            const float wave = std::sin(twoPi * n.hz * t) + 0.25f * std::sin(twoPi * 2.0f * n.hz * t);
            mix[first + i] += n.volume * attack * fade * wave;
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000.0f); });
    return samples;
}

/// The note `steps` semitones above A4.
float Pitch(int steps) { return 440.0f * std::pow(2.0f, static_cast<float>(steps) / 12.0f); }

const std::vector<std::string>& AllSoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{
            std::string(sounds::GeneratorTap), std::string(sounds::ItemLanded), std::string(sounds::Refusal),
            std::string(sounds::CellOpened),   std::string(sounds::Go),         std::string(sounds::Coins),
            std::string(sounds::Badge),        std::string(sounds::Unlock),     std::string(sounds::PopupOpened),
            std::string(sounds::PopupClosed),  std::string(sounds::EndStory),   std::string(sounds::Music)};
        for (int step = 1; step <= sounds::MergeSteps; ++step) all.push_back("merge" + std::to_string(step));
        return all;
    }();
    return names;
}

}  // namespace

std::string MergeSoundName(game::GridElementId createdElement) {
    const std::string_view name = EnumName(createdElement);
    int level = 1;
    if (const auto at = name.find("_Lv"); at != std::string_view::npos && at + 3 < name.size()) {
        const char digit = name[at + 3];
        if (digit >= '1' && digit <= '9') level = digit - '0';
    }
    return "merge" + std::to_string(std::clamp(level, 1, sounds::MergeSteps));
}

std::vector<std::int16_t> SynthesiseSound(std::string_view name) {
    // Tones in the key of C major, soft and short; steps are semitones above A4.
    if (name == sounds::GeneratorTap) return Render({{Pitch(3), 0.0f, 0.09f, 0.25f}});
    if (name == sounds::ItemLanded) return Render({{Pitch(-2), 0.0f, 0.12f, 0.3f}});
    if (name == sounds::Refusal) return Render({{Pitch(-9), 0.0f, 0.12f, 0.3f}, {Pitch(-10), 0.1f, 0.16f, 0.3f}});
    if (name == sounds::CellOpened) return Render({{Pitch(7), 0.0f, 0.1f}, {Pitch(10), 0.06f, 0.18f}});
    if (name == sounds::Go)
        return Render({{Pitch(3), 0.0f, 0.14f}, {Pitch(7), 0.08f, 0.14f}, {Pitch(10), 0.16f, 0.3f}});
    if (name == sounds::Coins) return Render({{Pitch(15), 0.0f, 0.08f, 0.2f}, {Pitch(19), 0.05f, 0.14f, 0.2f}});
    if (name == sounds::Badge)
        return Render(
            {{Pitch(3), 0.0f, 0.2f}, {Pitch(7), 0.1f, 0.2f}, {Pitch(10), 0.2f, 0.2f}, {Pitch(15), 0.3f, 0.45f}});
    if (name == sounds::Unlock) return Render({{Pitch(-2), 0.0f, 0.12f}, {Pitch(5), 0.1f, 0.3f}});
    if (name == sounds::PopupOpened) return Render({{Pitch(0), 0.0f, 0.06f, 0.18f}, {Pitch(5), 0.04f, 0.1f, 0.18f}});
    if (name == sounds::PopupClosed) return Render({{Pitch(5), 0.0f, 0.06f, 0.18f}, {Pitch(0), 0.04f, 0.1f, 0.18f}});
    if (name == sounds::EndStory)
        return Render(
            {{Pitch(-9), 0.0f, 0.6f}, {Pitch(-5), 0.3f, 0.6f}, {Pitch(-2), 0.6f, 0.6f}, {Pitch(3), 0.9f, 1.2f}});
    if (name == sounds::Music) {
        // Eight bars of a slow arpeggio over C, A minor, F and G, quiet enough to sit under the sounds.
        const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
        std::vector<Note> notes;
        const float beat = 0.375f;
        for (int bar = 0; bar < 8; ++bar) {
            const auto& chord = chords[bar % 4];
            for (int i = 0; i < 4; ++i) {
                const float start = (static_cast<float>(bar) * 4.0f + static_cast<float>(i)) * beat;
                notes.push_back({Pitch(chord[i % 3] + (i == 3 ? 12 : 0)), start, beat * 1.8f, 0.08f});
            }
        }
        auto samples = Render(notes);
        samples.resize(static_cast<std::size_t>(32.0f * beat * SAMPLE_RATE));  // a seamless loop
        return samples;
    }
    if (name.starts_with("merge")) {
        const int step = std::clamp(std::atoi(std::string(name.substr(5)).c_str()), 1, sounds::MergeSteps);
        const int base = 2 * (step - 1);  // a whole tone up for each step of the chain
        return Render(
            {{Pitch(base - 5), 0.0f, 0.1f}, {Pitch(base - 1), 0.06f, 0.12f}, {Pitch(base + 2), 0.12f, 0.22f}});
    }
    return {};
}

GameSounds::GameSounds(std::unique_ptr<engine::audio::IAudioSink> sink) : _sink(std::move(sink)) {
    if (!_sink) _sink = std::make_unique<engine::audio::NullAudioSink>();
    for (const std::string& name : AllSoundNames()) _sink->Load(name, SynthesiseSound(name));
    _sink->SetSoundOn(IsSwitchedOn(AudioSwitch::Sound));
    _sink->SetMusicOn(IsSwitchedOn(AudioSwitch::Music));
    _sink->PlayMusic(sounds::Music);
    auto& bus = EventBus::singleton();
    _generate = bus.Subscribe(MakeCallback<&GameSounds::OnGenerate>(this));
    _landed = bus.Subscribe(MakeCallback<&GameSounds::OnLanded>(this));
    _merged = bus.Subscribe(MakeCallback<&GameSounds::OnMerged>(this));
    _refused = bus.Subscribe(MakeCallback<&GameSounds::OnRefused>(this));
    _unlocked = bus.Subscribe(MakeCallback<&GameSounds::OnUnlocked>(this));
    _eventCompleted = bus.Subscribe(MakeCallback<&GameSounds::OnEventCompleted>(this));
    _currencyChanged = bus.Subscribe(MakeCallback<&GameSounds::OnCurrencyChanged>(this));
    _popupRequest = bus.Subscribe(MakeCallback<&GameSounds::OnPopupRequest>(this));
    _audioSwitched = bus.Subscribe(MakeCallback<&GameSounds::OnAudioSwitched>(this));
}

void GameSounds::OnGenerate(const GenerateGridElementEvent&) { _sink->Play(sounds::GeneratorTap); }
void GameSounds::OnLanded(const GridElementCreatedWithGeneratorEvent&) { _sink->Play(sounds::ItemLanded); }
void GameSounds::OnMerged(const GridElementCreatedWithMergeEvent& e) {
    _sink->Play(MergeSoundName(e.CreatedGridElementId()));
}
void GameSounds::OnRefused(const BoardRefusedEvent&) { _sink->Play(sounds::Refusal); }
void GameSounds::OnUnlocked(const GeneratorUnlockedEvent&) { _sink->Play(sounds::Unlock); }
void GameSounds::OnEventCompleted(const EventCompletedEvent&) { _sink->Play(sounds::Go); }
void GameSounds::OnCurrencyChanged(const CurrencyChangedEvent& e) {
    const bool rose = _lastCurrency.has_value() && e.Amount() > *_lastCurrency;
    _lastCurrency = e.Amount();
    if (rose) _sink->Play(sounds::Coins);
}

void GameSounds::OnPopupRequest(const PopupRequest& e) {
    _sink->Play(e.Activate() ? sounds::PopupOpened : sounds::PopupClosed);
}

void GameSounds::OnAudioSwitched(const AudioSwitchedEvent& e) {
    if (e.Which() == AudioSwitch::Sound) {
        _sink->SetSoundOn(e.On());
    } else {
        _sink->SetMusicOn(e.On());
    }
}

}  // namespace game
