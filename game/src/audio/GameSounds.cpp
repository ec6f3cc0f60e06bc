#include "game/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/config/ConfigEnum.h"
#include "game/ui/feedback/RewardFlights.h"
#include "qmodules/events/EventBus.h"

namespace game {

using engine::audio::SAMPLE_RATE;
using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

namespace {

/// Scales every sound: single sounds peak between about -12 and -24 dB below full scale, so that
/// a few at once over the music stay clear of clipping.
constexpr float MASTER_VOLUME = 0.6f;

/// One note: a sine at `hz` (with a soft octave above), starting at `start` seconds.
struct Note {
    float hz;
    float start;
    float length;
    float volume = 0.35f;
};

/// The notes mixed; with `loopSeconds`, a loop of that length whose ringing tails wrap round onto
/// its start, so that it repeats without a seam.
std::vector<std::int16_t> Render(const std::vector<Note>& notes, float loopSeconds = 0.0f) {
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
            mix[first + i] += MASTER_VOLUME * n.volume * attack * fade * wave;
        }
    }
    if (loopSeconds > 0.0f) {
        const auto loop = static_cast<std::size_t>(loopSeconds * SAMPLE_RATE);
        for (std::size_t i = loop; i < mix.size(); ++i) mix[i % loop] += mix[i];
        mix.resize(loop);
    }
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000.0f); });
    return samples;
}

/// The note `steps` semitones above A4.
float Pitch(int steps) { return 440.0f * std::pow(2.0f, static_cast<float>(steps) / 12.0f); }

const std::vector<std::string>& SoundNamesInOrder() {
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

const std::vector<std::string>& SoundNames() { return SoundNamesInOrder(); }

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
    // A cell opens with the merge that opened it: its two notes come just after the merge's.
    if (name == sounds::CellOpened) return Render({{Pitch(7), 0.15f, 0.1f}, {Pitch(10), 0.21f, 0.18f}});
    if (name == sounds::Go)
        return Render({{Pitch(3), 0.0f, 0.14f}, {Pitch(7), 0.08f, 0.14f}, {Pitch(10), 0.16f, 0.3f}});
    if (name == sounds::Coins) {
        // One light clink for each coin as it lands, alternating between two high notes.
        std::vector<Note> clinks;
        for (int i = 0; i < RewardFlights::COINS_PER_REWARD; ++i) {
            clinks.push_back({Pitch(i % 2 == 0 ? 15 : 19), RewardFlights::COIN_SPACING_SECONDS * static_cast<float>(i),
                              0.09f, 0.16f});
        }
        return Render(clinks);
    }
    // A badge is earned by a Go!: its arpeggio starts once the Go!'s has sounded.
    if (name == sounds::Badge)
        return Render(
            {{Pitch(3), 0.3f, 0.2f}, {Pitch(7), 0.4f, 0.2f}, {Pitch(10), 0.5f, 0.2f}, {Pitch(15), 0.6f, 0.45f}});
    if (name == sounds::Unlock) return Render({{Pitch(-2), 0.0f, 0.12f}, {Pitch(5), 0.1f, 0.3f}});
    if (name == sounds::PopupOpened) return Render({{Pitch(0), 0.0f, 0.06f, 0.18f}, {Pitch(5), 0.04f, 0.1f, 0.18f}});
    if (name == sounds::PopupClosed) return Render({{Pitch(5), 0.0f, 0.06f, 0.18f}, {Pitch(0), 0.04f, 0.1f, 0.18f}});
    if (name == sounds::EndStory)
        return Render(
            {{Pitch(-9), 0.0f, 0.5f}, {Pitch(-5), 0.25f, 0.5f}, {Pitch(-2), 0.5f, 0.5f}, {Pitch(3), 0.75f, 0.9f}});
    if (name == sounds::Music) {
        // Eight bars of a slow arpeggio over C, A minor, F and G, quiet enough to sit under the sounds.
        const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
        std::vector<Note> notes;
        const float beat = 0.375f;
        for (int bar = 0; bar < 8; ++bar) {
            const auto& chord = chords[bar % 4];
            for (int i = 0; i < 4; ++i) {
                const float start = (static_cast<float>(bar) * 4.0f + static_cast<float>(i)) * beat;
                notes.push_back({Pitch(chord[i % 3] + (i == 3 ? 12 : 0)), start, beat * 1.8f, 0.11f});
            }
        }
        return Render(notes, 32.0f * beat);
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
    for (const std::string& name : SoundNames()) _sink->Load(name, SynthesiseSound(name));
    _sink->SetSoundOn(IsSwitchedOn(AudioSwitch::Sound));
    _sink->SetMusicOn(IsSwitchedOn(AudioSwitch::Music));
    _sink->PlayMusic(sounds::Music);
    auto& bus = EventBus::singleton();
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnGenerate>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnLanded>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnMerged>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnCellsOpened>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnRefused>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnUnlocked>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnEventCompleted>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnCoinsArrived>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnBadgeEarned>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnPopupShown>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameSounds::OnAudioSwitched>(this)));
}

void GameSounds::OnGenerate(const GenerateGridElementEvent&) { _sink->Play(sounds::GeneratorTap); }
void GameSounds::OnLanded(const GridElementLandedEvent&) { _sink->Play(sounds::ItemLanded); }
void GameSounds::OnMerged(const GridElementCreatedWithMergeEvent& e) {
    _sink->Play(MergeSoundName(e.CreatedGridElementId()));
}
void GameSounds::OnCellsOpened(const GridCellsOpenedEvent&) { _sink->Play(sounds::CellOpened); }
void GameSounds::OnRefused(const BoardRefusedEvent&) { _sink->Play(sounds::Refusal); }
void GameSounds::OnUnlocked(const GeneratorUnlockedEvent&) { _sink->Play(sounds::Unlock); }
void GameSounds::OnEventCompleted(const EventCompletedEvent&) { _sink->Play(sounds::Go); }
void GameSounds::OnCoinsArrived(const RewardCoinsArrivedEvent&) { _sink->Play(sounds::Coins); }
void GameSounds::OnBadgeEarned(const BadgeEarnedEvent&) { _sink->Play(sounds::Badge); }

void GameSounds::OnPopupShown(const PopupShownEvent& e) {
    // The end of the story has a tune of its own in place of the popup's chime.
    if (e.PopupType() == PopupType::EndGame && e.Shown()) {
        _sink->Play(sounds::EndStory);
        return;
    }
    _sink->Play(e.Shown() ? sounds::PopupOpened : sounds::PopupClosed);
}

void GameSounds::OnAudioSwitched(const AudioSwitchedEvent& e) {
    if (e.Which() == AudioSwitch::Sound) {
        _sink->SetSoundOn(e.On());
    } else {
        _sink->SetMusicOn(e.On());
    }
}

}  // namespace game
