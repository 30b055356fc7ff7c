#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>

#include "engine/base/Random.h"

namespace engine {

namespace {

constexpr double rate = ClipSynth::sampleRate;
constexpr double twoPi = 2.0 * std::numbers::pi;

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Attack to full level, exponential decay, and a short linear release so that no note
// ends on a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.2;  // time constant, seconds
    double release = 0.02;

    double at(double t, double duration) const {
        double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        double left = duration - t;
        if (left < release) level *= std::max(0.0, left / release);
        return level;
    }
};

// Relative strengths of the first harmonics: a sine with a little warmth by default.
using Harmonics = std::array<double, 5>;
constexpr Harmonics warm{1.0, 0.25, 0.08, 0.0, 0.0};
constexpr Harmonics bell{1.0, 0.0, 0.35, 0.0, 0.12};
constexpr Harmonics reed{1.0, 0.0, 0.3, 0.0, 0.15};
constexpr Harmonics pure{1.0, 0.0, 0.0, 0.0, 0.0};

class Canvas {
public:
    // wrap: samples past the end land at the start, so a loop's tails carry over its seam.
    Canvas(double seconds, bool wrap)
        : samples_(static_cast<size_t>(std::llround(seconds * rate))), wrap_(wrap) {}

    void tone(double start, double duration, double hz, double amp, Envelope env, const Harmonics& h = warm,
              double endHz = 0.0) {
        double norm = 0.0;
        for (double a : h) norm += a;
        double phase = 0.0;
        double f = hz;
        size_t count = static_cast<size_t>(duration * rate);
        // A sweep glides exponentially from hz to endHz: the same ratio every sample.
        double glide =
            endHz > 0.0 && count > 0 ? std::pow(endHz / hz, 1.0 / static_cast<double>(count)) : 1.0;
        for (size_t i = 0; i < count; ++i) {
            double v = 0.0;
            for (size_t k = 0; k < h.size(); ++k)
                if (h[k] != 0.0) v += h[k] * std::sin(phase * static_cast<double>(k + 1));
            add(start, i, amp * env.at(i / rate, duration) * v / norm);
            phase += twoPi * f / rate;
            if (phase >= twoPi) phase -= twoPi;
            f *= glide;
        }
    }

    // Seeded white noise through a one-pole filter: smoothing near 1 is dull, near 0 bright;
    // highpass keeps only what the filter takes out (a crisp snap).
    void noise(Random& random, double start, double duration, double amp, Envelope env, double smoothing,
               bool highpass = false) {
        double low = 0.0;
        size_t count = static_cast<size_t>(duration * rate);
        for (size_t i = 0; i < count; ++i) {
            double white = random.range(-1.0f, 1.0f);
            low += (1.0 - smoothing) * (white - low);
            double v = highpass ? white - low : low;
            add(start, i, amp * env.at(i / rate, duration) * v);
        }
    }

    AudioClip finish(std::string_view name, float peak) && {
        float most = 0.0f;
        for (float s : samples_) most = std::max(most, std::abs(s));
        if (most > 0.0f)
            for (float& s : samples_) s *= peak / most;
        return AudioClip(std::string(name), ClipSynth::sampleRate, 1, std::move(samples_));
    }

private:
    void add(double start, size_t i, double v) {
        size_t at = static_cast<size_t>(start * rate) + i;
        if (wrap_) at %= samples_.size();
        if (at < samples_.size()) samples_[at] += static_cast<float>(v);
    }

    std::vector<float> samples_;
    bool wrap_;
};

constexpr float effectPeak = 0.85f;
constexpr float musicPeak = 0.6f;

AudioClip cardPickup(std::string_view name) {
    Canvas c(0.1, false);
    Random random(0xC0A1);
    c.noise(random, 0.0, 0.09, 0.5, {0.004, 0.025, 0.02}, 0.6, true);
    c.tone(0.0, 0.08, 500.0, 0.3, {0.003, 0.03, 0.02}, pure, 1100.0);
    return std::move(c).finish(name, effectPeak);
}

AudioClip cardDrop(std::string_view name) {
    Canvas c(0.15, false);
    Random random(0xC0A2);
    c.tone(0.0, 0.14, 160.0, 0.8, {0.002, 0.04, 0.03}, warm, 80.0);
    c.noise(random, 0.0, 0.06, 0.4, {0.001, 0.015, 0.02}, 0.85);
    return std::move(c).finish(name, effectPeak);
}

AudioClip cardFlip(std::string_view name) {
    Canvas c(0.08, false);
    Random random(0xC0A3);
    c.noise(random, 0.0, 0.07, 0.7, {0.001, 0.012, 0.02}, 0.3, true);
    c.tone(0.0, 0.04, 2400.0, 0.15, {0.001, 0.01, 0.01}, pure);
    return std::move(c).finish(name, effectPeak);
}

AudioClip shuffle(std::string_view name) {
    Canvas c(0.7, false);
    Random random(0x5AFF1E);
    // A riffle: many short card snaps, slightly irregular, fading towards the end.
    for (int k = 0; k < 14; ++k) {
        double start = k * 0.045 + random.range(0.0f, 0.01f);
        double amp = (0.3 + 0.2 * random.value()) * (1.0 - k / 20.0);
        c.noise(random, start, 0.03, amp, {0.001, 0.008, 0.01}, 0.4, true);
    }
    return std::move(c).finish(name, effectPeak);
}

AudioClip deal(std::string_view name) {
    Canvas c(0.18, false);
    Random random(0xDEA1);
    c.noise(random, 0.0, 0.17, 0.6, {0.06, 0.05, 0.03}, 0.7);
    c.tone(0.0, 0.15, 300.0, 0.1, {0.05, 0.05, 0.03}, pure, 600.0);
    return std::move(c).finish(name, effectPeak);
}

AudioClip score(std::string_view name) {
    Canvas c(0.32, false);
    c.tone(0.0, 0.14, midiHz(81), 0.5, {0.003, 0.08, 0.03}, bell);
    c.tone(0.08, 0.22, midiHz(88), 0.5, {0.003, 0.09, 0.05}, bell);
    return std::move(c).finish(name, effectPeak);
}

AudioClip bonus(std::string_view name) {
    Canvas c(0.72, false);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) c.tone(i * 0.08, 0.45, midiHz(notes[i]), 0.4, {0.003, 0.15, 0.08}, bell);
    return std::move(c).finish(name, effectPeak);
}

AudioClip warning(std::string_view name) {
    Canvas c(0.5, false);
    for (double start : {0.0, 0.28}) c.tone(start, 0.2, 660.0, 0.5, {0.01, 1.0, 0.04}, reed);
    return std::move(c).finish(name, effectPeak);
}

AudioClip success(std::string_view name) {
    Canvas c(1.0, false);
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) c.tone(i * 0.1, 0.4, midiHz(notes[i]), 0.35, {0.005, 0.15, 0.05}, warm);
    for (int note : {72, 76, 79, 84}) c.tone(0.3, 0.7, midiHz(note), 0.25, {0.01, 0.35, 0.15}, warm);
    return std::move(c).finish(name, effectPeak);
}

AudioClip failure(std::string_view name) {
    Canvas c(0.95, false);
    c.tone(0.0, 0.3, midiHz(67), 0.4, {0.01, 0.5, 0.06}, reed);
    c.tone(0.27, 0.3, midiHz(63), 0.4, {0.01, 0.5, 0.06}, reed);
    c.tone(0.54, 0.4, midiHz(60), 0.4, {0.01, 0.4, 0.12}, reed, midiHz(59));
    return std::move(c).finish(name, effectPeak);
}

// A loop of bars: a soft pad on each chord, a bass note, and a plucked arpeggio. Every note
// is drawn with wrap-around, so the tails of the last bar sound under the first one and the
// seam cannot be heard.
struct Song {
    double bpm;
    int beatsPerBar;
    std::vector<std::array<int, 3>> chords;  // one chord (three MIDI notes) per bar
    std::vector<int> arpeggio;               // per eighth note: index into chord tones (3+ = an octave up)
};

AudioClip music(std::string_view name, const Song& song) {
    double beat = 60.0 / song.bpm;
    double bar = beat * song.beatsPerBar;
    Canvas c(bar * static_cast<double>(song.chords.size()), true);
    const Envelope pad{0.35, 6.0, 0.35};
    const Envelope bass{0.01, 0.6, 0.08};
    const Envelope pluck{0.006, 0.22, 0.05};
    for (size_t b = 0; b < song.chords.size(); ++b) {
        double start = b * bar;
        const auto& chord = song.chords[b];
        for (int note : chord) c.tone(start, bar + 0.3, midiHz(note), 0.12, pad, pure);
        c.tone(start, beat * 1.8, midiHz(chord[0] - 12), 0.35, bass, warm);
        c.tone(start + beat * 2, beat * 1.8, midiHz(chord[0] - 12), 0.25, bass, warm);
        int eighths = song.beatsPerBar * 2;
        for (int e = 0; e < eighths; ++e) {
            int step = song.arpeggio[static_cast<size_t>(e) % song.arpeggio.size()];
            if (step < 0) continue;
            int note = chord[static_cast<size_t>(step % 3)] + 12 * (1 + step / 3);
            c.tone(start + e * beat / 2, 0.6, midiHz(note), 0.18, pluck, bell);
        }
    }
    return std::move(c).finish(name, musicPeak);
}

// C - Am - F - G, a gentle eighth-note arpeggio.
const Song song1{
    100.0, 4, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, {0, 1, 2, 3, 2, 1, 2, 1}};
// Am - F - C - G, slower and sparser.
const Song song2{
    90.0, 4, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, {0, -1, 2, 1, 3, -1, 2, -1}};
// F - Dm - Bb - C in three: the arpeggio leaves the downbeat to the bass.
const Song song3{120.0, 3, {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}}, {-1, 2, 3, 4, 3, 2}};

struct Recipe {
    const char* name;
    std::function<AudioClip(std::string_view)> make;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all{
        {"card_pickup", cardPickup},
        {"card_drop", cardDrop},
        {"card_flip", cardFlip},
        {"shuffle", shuffle},
        {"deal", deal},
        {"score", score},
        {"bonus", bonus},
        {"warning", warning},
        {"success", success},
        {"failure", failure},
        {"music_1", [](std::string_view n) { return music(n, song1); }},
        {"music_2", [](std::string_view n) { return music(n, song2); }},
        {"music_3", [](std::string_view n) { return music(n, song3); }},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& ClipSynth::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const auto& r : recipes()) out.emplace_back(r.name);
        return out;
    }();
    return all;
}

bool ClipSynth::knows(std::string_view name) {
    return std::ranges::any_of(recipes(), [name](const Recipe& r) { return name == r.name; });
}

std::optional<AudioClip> ClipSynth::make(std::string_view name) {
    for (const auto& r : recipes())
        if (name == r.name) return r.make(name);
    return std::nullopt;
}

std::shared_ptr<const AudioClip> ClipSynth::shared(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto found = made.find(name); found != made.end()) return found->second;
    auto clip = make(name);
    if (!clip) return nullptr;
    return made.emplace(std::string(name), std::make_shared<const AudioClip>(std::move(*clip))).first->second;
}

}  // namespace engine
