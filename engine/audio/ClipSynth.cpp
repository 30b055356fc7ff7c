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
    // endSmoothing >= 0 moves the filter linearly over the duration: a whoosh that opens or closes.
    void noise(Random& random, double start, double duration, double amp, Envelope env, double smoothing,
               bool highpass = false, double endSmoothing = -1.0) {
        double low = 0.0;
        size_t count = static_cast<size_t>(duration * rate);
        for (size_t i = 0; i < count; ++i) {
            double white = random.range(-1.0f, 1.0f);
            double s = endSmoothing < 0.0 || count < 2
                           ? smoothing
                           : smoothing + (endSmoothing - smoothing) * static_cast<double>(i) /
                                             static_cast<double>(count - 1);
            low += (1.0 - s) * (white - low);
            double v = highpass ? white - low : low;
            add(start, i, amp * env.at(i / rate, duration) * v);
        }
    }

    std::vector<float> finish(float peak) && {
        float most = 0.0f;
        for (float s : samples_) most = std::max(most, std::abs(s));
        if (most > 0.0f)
            for (float& s : samples_) s *= peak / most;
        return std::move(samples_);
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

std::vector<float> cardPickup() {
    Canvas c(0.1, false);
    Random random(0xC0A1);
    c.noise(random, 0.0, 0.09, 0.5, {0.004, 0.025, 0.02}, 0.6, true);
    c.tone(0.0, 0.08, 500.0, 0.3, {0.003, 0.03, 0.02}, pure, 1100.0);
    return std::move(c).finish(effectPeak);
}

std::vector<float> cardDrop() {
    Canvas c(0.15, false);
    Random random(0xC0A2);
    c.tone(0.0, 0.14, 160.0, 0.8, {0.002, 0.04, 0.03}, warm, 80.0);
    c.noise(random, 0.0, 0.06, 0.4, {0.001, 0.015, 0.02}, 0.85);
    return std::move(c).finish(effectPeak);
}

std::vector<float> cardFlip() {
    Canvas c(0.08, false);
    Random random(0xC0A3);
    c.noise(random, 0.0, 0.07, 0.7, {0.001, 0.012, 0.02}, 0.3, true);
    c.tone(0.0, 0.04, 2400.0, 0.15, {0.001, 0.01, 0.01}, pure);
    return std::move(c).finish(effectPeak);
}

std::vector<float> shuffle() {
    Canvas c(0.7, false);
    Random random(0x5AFF1E);
    // A riffle: many short card snaps, slightly irregular, fading towards the end.
    for (int k = 0; k < 14; ++k) {
        double start = k * 0.045 + random.range(0.0f, 0.01f);
        double amp = (0.3 + 0.2 * random.value()) * (1.0 - k / 20.0);
        c.noise(random, start, 0.03, amp, {0.001, 0.008, 0.01}, 0.4, true);
    }
    return std::move(c).finish(effectPeak);
}

std::vector<float> deal() {
    Canvas c(0.18, false);
    Random random(0xDEA1);
    c.noise(random, 0.0, 0.17, 0.6, {0.06, 0.05, 0.03}, 0.7);
    c.tone(0.0, 0.15, 300.0, 0.1, {0.05, 0.05, 0.03}, pure, 600.0);
    return std::move(c).finish(effectPeak);
}

std::vector<float> score() {
    Canvas c(0.32, false);
    c.tone(0.0, 0.14, midiHz(81), 0.5, {0.003, 0.08, 0.03}, bell);
    c.tone(0.08, 0.22, midiHz(88), 0.5, {0.003, 0.09, 0.05}, bell);
    return std::move(c).finish(effectPeak);
}

std::vector<float> bonus() {
    Canvas c(0.72, false);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) c.tone(i * 0.08, 0.45, midiHz(notes[i]), 0.4, {0.003, 0.15, 0.08}, bell);
    return std::move(c).finish(effectPeak);
}

std::vector<float> warning() {
    Canvas c(0.5, false);
    for (double start : {0.0, 0.28}) c.tone(start, 0.2, 660.0, 0.5, {0.01, 1.0, 0.04}, reed);
    return std::move(c).finish(effectPeak);
}

std::vector<float> success() {
    Canvas c(1.0, false);
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) c.tone(i * 0.1, 0.4, midiHz(notes[i]), 0.35, {0.005, 0.15, 0.05}, warm);
    for (int note : {72, 76, 79, 84}) c.tone(0.3, 0.7, midiHz(note), 0.25, {0.01, 0.35, 0.15}, warm);
    return std::move(c).finish(effectPeak);
}

std::vector<float> failure() {
    Canvas c(0.95, false);
    c.tone(0.0, 0.3, midiHz(67), 0.4, {0.01, 0.5, 0.06}, reed);
    c.tone(0.27, 0.3, midiHz(63), 0.4, {0.01, 0.5, 0.06}, reed);
    c.tone(0.54, 0.4, midiHz(60), 0.4, {0.01, 0.4, 0.12}, reed, midiHz(59));
    return std::move(c).finish(effectPeak);
}

// The sounds of the game table, the home screen, the help pages, the summaries and the clock,
// named as their scenes' sound holders name them. They are built from a few gestures so that
// they belong together: card snaps and thuds, whooshes, bell chimes and soft beeps. Arrays
// (a rising line of notes played by index) are "<name>-<index>".

// A card's edge on felt: a crisp snap with a little body. `pitch` shifts its color.
void snap(Canvas& c, Random& random, double start, double amp, double pitch = 1.0) {
    c.noise(random, start, 0.05, amp, {0.001, 0.012, 0.02}, 0.35, true);
    c.tone(start, 0.05, 900.0 * pitch, amp * 0.25, {0.001, 0.012, 0.02}, pure, 500.0 * pitch);
}

// A card or a pile landing: a short low knock.
void thud(Canvas& c, Random& random, double start, double amp, double hz = 150.0) {
    c.tone(start, 0.13, hz, amp, {0.002, 0.035, 0.03}, warm, hz * 0.55);
    c.noise(random, start, 0.05, amp * 0.45, {0.001, 0.012, 0.02}, 0.85);
}

// Air moving: filtered noise whose filter opens (rising) or closes (falling).
void whoosh(Canvas& c, Random& random, double start, double duration, double amp, bool rising) {
    const Envelope env{duration * 0.45, duration * 0.3, duration * 0.3};
    c.noise(random, start, duration, amp, env, rising ? 0.97 : 0.75, false, rising ? 0.75 : 0.97);
}

// Bell notes one after another.
void chime(Canvas& c, const std::vector<int>& notes, double spacing, double amp, double ring = 0.18,
           const Harmonics& h = bell) {
    for (size_t i = 0; i < notes.size(); ++i)
        c.tone(static_cast<double>(i) * spacing, ring * 3.0, midiHz(notes[i]), amp, {0.003, ring, 0.05}, h);
}

std::vector<float> effect(double seconds, uint64_t seed, const std::function<void(Canvas&, Random&)>& draw) {
    Canvas c(seconds, false);
    Random random(seed);
    draw(c, random);
    return std::move(c).finish(effectPeak);
}

// A seed from a name that is the same on every build (std::hash need not be): FNV-1a.
uint64_t stableHash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    return h;
}

// One step of a rising line: C major pentatonic from C5, one step per index.
int lineNote(int index) {
    static constexpr int steps[] = {0, 2, 4, 7, 9};
    return 72 + 12 * (index / 5) + steps[index % 5];
}

struct Gesture {
    const char* name;
    double seconds;
    std::function<void(Canvas&, Random&)> draw;
};

const std::vector<Gesture>& gestures() {
    static const std::vector<Gesture> all{
        // The card table.
        {"deckDealt", 0.7,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 8; ++k)
                 snap(c, r, k * 0.07 + r.range(0.0f, 0.01f), 0.5 - k * 0.03, 1.0 + k * 0.03);
         }},
        {"draw3", 0.3,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 3; ++k) snap(c, r, k * 0.07, 0.6, 1.1 + 0.1 * k);
         }},
        {"draw3Undo", 0.3,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 3; ++k) snap(c, r, k * 0.07, 0.6, 1.3 - 0.1 * k);
         }},
        {"dropCard", 0.16, [](Canvas& c, Random& r) { thud(c, r, 0.0, 0.8); }},
        {"dropStack", 0.3,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 3; ++k) thud(c, r, k * 0.04, 0.7, 140.0 - 10.0 * k);
         }},
        {"endgameShow", 0.45,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.35, 0.6, true);
             c.tone(0.2, 0.25, midiHz(79), 0.25, {0.005, 0.08, 0.05}, bell);
         }},
        {"endgameHide", 0.4, [](Canvas& c, Random& r) { whoosh(c, r, 0.0, 0.35, 0.6, false); }},
        {"flipCard", 0.1,
         [](Canvas& c, Random& r) {
             c.noise(r, 0.0, 0.08, 0.7, {0.001, 0.014, 0.02}, 0.25, true);
             c.tone(0.0, 0.05, 1800.0, 0.15, {0.001, 0.01, 0.02}, pure, 2600.0);
         }},
        {"matchSolved", 1.3,
         [](Canvas& c, Random&) {
             chime(c, {72, 76, 79, 84, 88, 91, 96}, 0.09, 0.35, 0.2);
         }},
        {"outOfMoves", 0.8,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.3, midiHz(64), 0.4, {0.01, 0.3, 0.06}, reed);
             c.tone(0.25, 0.45, midiHz(60), 0.4, {0.01, 0.3, 0.1}, reed);
         }},
        {"outOfTime", 0.9,
         [](Canvas& c, Random&) {
             for (int k = 0; k < 3; ++k) c.tone(k * 0.22, 0.18, 520.0, 0.45, {0.005, 1.0, 0.04}, reed);
             c.tone(0.66, 0.22, 390.0, 0.45, {0.005, 0.3, 0.08}, reed);
         }},
        {"gameDoneComplete", 1.8,
         [](Canvas& c, Random&) {
             chime(c, {72, 76, 79, 84}, 0.11, 0.35, 0.2, warm);
             for (int note : {72, 76, 79, 84, 88})
                 c.tone(0.44, 1.3, midiHz(note), 0.22, {0.01, 0.45, 0.2}, warm);
         }},
        {"gameDoneManual", 1.2,
         [](Canvas& c, Random&) {
             for (int note : {67, 72, 76}) c.tone(0.0, 1.1, midiHz(note), 0.3, {0.02, 0.4, 0.2}, warm);
         }},
        {"gameDoneNoMoves", 1.3,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.4, midiHz(69), 0.35, {0.01, 0.3, 0.06}, warm);
             for (int note : {57, 60, 64}) c.tone(0.3, 0.95, midiHz(note), 0.3, {0.02, 0.4, 0.2}, warm);
         }},
        {"gameDoneTimeout", 1.5,
         [](Canvas& c, Random&) {
             for (int k = 0; k < 2; ++k)
                 c.tone(k * 0.45, 1.0, midiHz(62 - 5 * k), 0.45, {0.003, 0.4, 0.2}, bell);
         }},
        {"highlightCard", 0.35, [](Canvas& c, Random&) { chime(c, {88}, 0.0, 0.4, 0.1); }},
        {"matchCards", 0.45,
         [](Canvas& c, Random&) {
             chime(c, {84, 91}, 0.07, 0.4, 0.12);
         }},
        {"moveCard", 0.2, [](Canvas& c, Random& r) { whoosh(c, r, 0.0, 0.18, 0.6, true); }},
        {"moveCollideStart", 0.25,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.2, 0.5, true);
             c.tone(0.0, 0.2, 400.0, 0.15, {0.05, 0.1, 0.05}, pure, 700.0);
         }},
        {"moveCollideHit", 0.2,
         [](Canvas& c, Random& r) {
             thud(c, r, 0.0, 0.8, 110.0);
             snap(c, r, 0.0, 0.5, 0.8);
         }},
        {"moveCollideReturn", 0.25,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.2, 0.5, false);
             c.tone(0.0, 0.2, 700.0, 0.15, {0.05, 0.1, 0.05}, pure, 400.0);
         }},
        {"moveStack", 0.32,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.28, 0.6, true);
             whoosh(c, r, 0.05, 0.25, 0.4, true);
         }},
        {"pairCards", 0.45,
         [](Canvas& c, Random&) {
             chime(c, {79, 86}, 0.06, 0.4, 0.12);
         }},
        {"pickupCard", 0.1,
         [](Canvas& c, Random& r) {
             c.noise(r, 0.0, 0.09, 0.5, {0.004, 0.02, 0.02}, 0.55, true);
             c.tone(0.0, 0.07, 600.0, 0.3, {0.003, 0.025, 0.02}, pure, 1200.0);
         }},
        {"placeCard", 0.15,
         [](Canvas& c, Random& r) {
             snap(c, r, 0.0, 0.5);
             thud(c, r, 0.01, 0.5, 190.0);
         }},
        {"placeStack", 0.25,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 3; ++k) snap(c, r, k * 0.035, 0.45, 0.9 + 0.05 * k);
             thud(c, r, 0.08, 0.5, 170.0);
         }},
        {"redrawWaste", 0.8,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.3, 0.4, false);
             for (int k = 0; k < 10; ++k) snap(c, r, 0.15 + k * 0.05, 0.35, 1.0 - 0.02 * k);
         }},
        {"rejectMove", 0.35,
         [](Canvas& c, Random&) {
             for (int k = 0; k < 2; ++k) c.tone(k * 0.13, 0.1, 180.0, 0.5, {0.003, 1.0, 0.03}, reed);
         }},
        {"selectCard", 0.12,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.1, midiHz(84), 0.4, {0.002, 0.03, 0.03}, pure);
         }},
        {"shakeCard", 0.3,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 4; ++k) snap(c, r, k * 0.06, 0.4, 0.7);
         }},
        {"throwCard", 0.3,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.22, 0.6, false);
             c.tone(0.0, 0.2, 1200.0, 0.1, {0.01, 0.08, 0.05}, pure, 500.0);
         }},
        {"bustedStack", 0.9,
         [](Canvas& c, Random& r) {
             thud(c, r, 0.0, 0.7, 120.0);
             c.tone(0.05, 0.75, midiHz(55), 0.4, {0.01, 0.3, 0.15}, reed, midiHz(48));
         }},
        {"solvedStack", 0.9,
         [](Canvas& c, Random&) {
             chime(c, {79, 84, 88, 91}, 0.07, 0.35, 0.18);
         }},
        {"gameCompleteBonus", 1.4,
         [](Canvas& c, Random&) {
             chime(c, {84, 88, 91, 96, 91, 96}, 0.08, 0.3, 0.2);
             for (int note : {72, 79, 84}) c.tone(0.45, 0.9, midiHz(note), 0.18, {0.02, 0.35, 0.2}, warm);
         }},
        // The home screen.
        {"cardArrive", 0.18,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.1, 0.4, true);
             thud(c, r, 0.05, 0.6, 210.0);
         }},
        {"dorvSpin", 0.8,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 5; ++k) whoosh(c, r, k * 0.13, 0.16, 0.5 - 0.05 * k, k % 2 == 0);
         }},
        {"dorvSpinDone", 0.7,
         [](Canvas& c, Random&) {
             chime(c, {79, 84, 91}, 0.05, 0.35, 0.2);
         }},
        {"buttonShow", 0.15,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.12, midiHz(72), 0.45, {0.003, 0.04, 0.03}, warm, midiHz(79));
         }},
        {"buttonTap", 0.08,
         [](Canvas& c, Random& r) {
             c.noise(r, 0.0, 0.03, 0.4, {0.001, 0.006, 0.01}, 0.3, true);
             c.tone(0.0, 0.06, midiHz(81), 0.35, {0.001, 0.02, 0.02}, pure);
         }},
        // The help pages.
        {"pageChanged", 0.2,
         [](Canvas& c, Random& r) {
             c.noise(r, 0.0, 0.16, 0.5, {0.03, 0.04, 0.03}, 0.5, true, 0.8);
         }},
        {"helpShown", 0.5,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.3, 0.5, true);
             chime(c, {76, 83}, 0.12, 0.3, 0.12);
         }},
        {"helpHide", 0.4,
         [](Canvas& c, Random& r) {
             whoosh(c, r, 0.0, 0.3, 0.5, false);
             c.tone(0.1, 0.2, midiHz(76), 0.2, {0.005, 0.06, 0.05}, bell, midiHz(71));
         }},
        {"revealIcon", 0.2,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.18, midiHz(67), 0.45, {0.003, 0.05, 0.04}, warm, midiHz(79));
         }},
        {"revealName", 0.35, [](Canvas& c, Random&) { chime(c, {81}, 0.0, 0.4, 0.09, warm); }},
        {"revealText", 0.1,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.08, midiHz(93), 0.3, {0.002, 0.02, 0.02}, pure);
         }},
        {"revealButton", 0.2,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.18, midiHz(74), 0.45, {0.003, 0.05, 0.04}, warm, midiHz(86));
         }},
        // The end-of-game summaries.
        {"scoreTick", 0.05,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.04, midiHz(96), 0.3, {0.001, 0.01, 0.015}, pure);
         }},
        {"scoreRow", 0.3, [](Canvas& c, Random&) { chime(c, {79}, 0.0, 0.4, 0.08, warm); }},
        {"bonusRow", 0.45,
         [](Canvas& c, Random&) {
             chime(c, {84, 88}, 0.06, 0.35, 0.1);
         }},
        {"separatorRow", 0.25,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.22, midiHz(55), 0.45, {0.005, 0.08, 0.05}, warm);
         }},
        {"finalScoreRow", 0.9,
         [](Canvas& c, Random&) {
             for (int note : {60, 67, 72, 76}) c.tone(0.0, 0.85, midiHz(note), 0.25, {0.01, 0.3, 0.15}, warm);
         }},
        {"highScoreRow", 0.7,
         [](Canvas& c, Random&) {
             chime(c, {84, 91, 96}, 0.06, 0.35, 0.15);
         }},
        {"highScoreRowNewHigh", 1.4,
         [](Canvas& c, Random&) {
             chime(c, {72, 76, 79, 84, 88, 91}, 0.07, 0.3, 0.15);
             for (int note : {72, 76, 79, 84}) c.tone(0.42, 0.95, midiHz(note), 0.2, {0.01, 0.35, 0.2}, warm);
         }},
        // The clock's warnings: more urgent as time runs down.
        {"timeWarnMinutes", 0.5,
         [](Canvas& c, Random&) {
             for (int k = 0; k < 2; ++k) c.tone(k * 0.2, 0.18, midiHz(76), 0.4, {0.005, 0.1, 0.05}, bell);
         }},
        {"timeWarnMinute1", 0.7,
         [](Canvas& c, Random&) {
             for (int k = 0; k < 3; ++k) c.tone(k * 0.18, 0.16, midiHz(79), 0.4, {0.005, 0.1, 0.05}, bell);
         }},
        {"timeWarn30s", 0.7,
         [](Canvas& c, Random&) {
             for (int k = 0; k < 3; ++k) c.tone(k * 0.15, 0.13, midiHz(84), 0.45, {0.003, 1.0, 0.03}, reed);
         }},
        {"timeWarn10s", 0.12,
         [](Canvas& c, Random& r) {
             c.tone(0.0, 0.1, midiHz(88), 0.5, {0.001, 0.03, 0.02}, reed);
             c.noise(r, 0.0, 0.02, 0.3, {0.001, 0.005, 0.01}, 0.3, true);
         }},
        // Quintan: holding a card clicks up, letting it go clicks down.
        {"tapHoldCard", 0.12,
         [](Canvas& c, Random& r) {
             snap(c, r, 0.0, 0.4, 1.2);
             c.tone(0.0, 0.1, midiHz(79), 0.35, {0.002, 0.03, 0.03}, pure, midiHz(86));
         }},
        {"tapUnHoldCard", 0.12,
         [](Canvas& c, Random& r) {
             snap(c, r, 0.0, 0.4, 0.9);
             c.tone(0.0, 0.1, midiHz(86), 0.35, {0.002, 0.03, 0.03}, pure, midiHz(79));
         }},
        // Quintan: a great hand turned up by the deal: a sparkle, and for five of a kind a low chord under
        // it.
        {"drawHandRoyalFlush", 1.2,
         [](Canvas& c, Random&) {
             chime(c, {84, 88, 91, 96, 100}, 0.06, 0.3, 0.2);
         }},
        {"drawHand5x", 1.2,
         [](Canvas& c, Random&) {
             chime(c, {79, 84, 88, 91}, 0.07, 0.3, 0.2);
             for (int note : {55, 62, 67}) c.tone(0.0, 1.0, midiHz(note), 0.18, {0.02, 0.35, 0.2}, warm);
         }},
        // Cribbage: the game's own endings.
        {"outOfCards", 0.8,
         [](Canvas& c, Random& r) {
             for (int k = 0; k < 3; ++k) snap(c, r, k * 0.06, 0.35, 1.0 - 0.1 * k);
             c.tone(0.2, 0.5, midiHz(62), 0.4, {0.01, 0.3, 0.1}, reed, midiHz(57));
         }},
        {"gameDoneOutOfCards", 1.3,
         [](Canvas& c, Random&) {
             c.tone(0.0, 0.4, midiHz(67), 0.35, {0.01, 0.3, 0.06}, warm);
             for (int note : {55, 60, 64}) c.tone(0.3, 0.95, midiHz(note), 0.3, {0.02, 0.4, 0.2}, warm);
         }},
        // Cribbage's pegging calls: "go" is a soft double knock, the last card a single bell.
        {"scoreGo", 0.35,
         [](Canvas& c, Random& r) {
             thud(c, r, 0.0, 0.6, 200.0);
             thud(c, r, 0.15, 0.5, 170.0);
         }},
        {"scoreLastCard", 0.45, [](Canvas& c, Random&) { chime(c, {86}, 0.0, 0.4, 0.13); }},
    };
    return all;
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

double songSeconds(const Song& song) {
    return 60.0 / song.bpm * song.beatsPerBar * static_cast<double>(song.chords.size());
}

std::vector<float> music(const Song& song) {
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
    return std::move(c).finish(musicPeak);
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
    std::string name;
    double seconds;
    std::function<std::vector<float>()> make;
};

// A variant of a sound picked at random from its array: the same gesture a little higher or lower.
int variantShift(int i) {
    static constexpr int shifts[] = {0, 2, -3};
    return shifts[i % 3];
}

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> out{
            {"card_pickup", 0.1, cardPickup}, {"card_drop", 0.15, cardDrop}, {"card_flip", 0.08, cardFlip},
            {"shuffle", 0.7, shuffle},        {"deal", 0.18, deal},          {"score", 0.32, score},
            {"bonus", 0.72, bonus},           {"warning", 0.5, warning},     {"success", 1.0, success},
            {"failure", 0.95, failure},
        };
        for (const auto& g : gestures())
            out.push_back(
                {g.name, g.seconds, [&g] { return effect(g.seconds, stableHash(g.name), g.draw); }});
        auto addArray = [&](const std::string& base, int count, double seconds, auto draw) {
            for (int i = 0; i < count; ++i) {
                std::string name = base + "-" + std::to_string(i);
                const uint64_t seed = stableHash(name);
                out.push_back({name, seconds, [i, seed, seconds, draw] {
                                   return effect(seconds, seed,
                                                 [i, draw](Canvas& c, Random& r) { draw(c, r, i); });
                               }});
            }
        };
        // A foundation growing: one pentatonic step higher per index, over a soft placement.
        addArray("moveToFoundation", 13, 0.6, [](Canvas& c, Random& r, int i) {
            snap(c, r, 0.0, 0.35);
            c.tone(0.01, 0.45, midiHz(lineNote(i)), 0.4, {0.003, 0.12, 0.05}, bell);
        });
        // Piles cleared one after another: a brighter sparkle each time.
        addArray("clearStack", 8, 0.6, [](Canvas& c, Random& r, int i) {
            whoosh(c, r, 0.0, 0.15, 0.3, true);
            c.tone(0.03, 0.4, midiHz(lineNote(i + 3)), 0.35, {0.003, 0.1, 0.05}, bell);
            c.tone(0.08, 0.35, midiHz(lineNote(i + 5)), 0.25, {0.003, 0.1, 0.05}, bell);
        });
        // Chips stacked: more clacks for a taller stack.
        addArray("chipStacks", 5, 0.6, [](Canvas& c, Random& r, int i) {
            for (int k = 0; k <= i; ++k) {
                c.noise(r, k * 0.05, 0.03, 0.5, {0.001, 0.008, 0.01}, 0.2, true);
                c.tone(k * 0.05, 0.04, 2600.0 + 150.0 * k, 0.2, {0.001, 0.01, 0.01}, pure);
            }
        });
        // Cards of a hand falling open: a heavier flop for a larger spread.
        addArray("cardFlop", 5, 0.6, [](Canvas& c, Random& r, int i) {
            for (int k = 0; k <= i; ++k) snap(c, r, k * 0.04, 0.4, 0.8 + 0.04 * k);
            thud(c, r, 0.04 * i, 0.45, 160.0);
        });

        // The poker solitaire's scored stacks, in hand order from high card to royal flush: the
        // better the hand, the more notes and the higher they climb; the top hands get a chord.
        const char* const pokerHands[] = {"HighCard",      "OnePair",   "TwoPair",   "ThreeOfAKind",
                                          "Straight",      "Flush",     "FullHouse", "FourOfAKind",
                                          "StraightFlush", "RoyalFlush"};
        for (int rank = 0; rank < 10; ++rank)
            addArray(
                std::string("clearStack") + pokerHands[rank], 3, 1.4, [rank](Canvas& c, Random& r, int i) {
                    whoosh(c, r, 0.0, 0.15, 0.3, true);
                    std::vector<int> notes;
                    for (int k = 0; k < 2 + rank / 2; ++k)
                        notes.push_back(lineNote(rank / 2 + k) + variantShift(i));
                    chime(c, notes, 0.07, 0.35, 0.14);
                    if (rank >= 6)
                        for (int note : {60, 67, 72})
                            c.tone(0.1, 0.9, midiHz(note + variantShift(i)), 0.16, {0.02, 0.3, 0.2}, warm);
                });

        // Quintan's rows: the card rows ring higher from Ten to Ace, the hand rows chime longer
        // the rarer the hand, the bonuses get a fanfare.
        const char* const cardRows[] = {"T", "J", "Q", "K", "A"};
        for (int row = 0; row < 5; ++row)
            addArray(std::string("scoreSlotCards") + cardRows[row], 3, 0.7,
                     [row](Canvas& c, Random& r, int i) {
                         snap(c, r, 0.0, 0.3);
                         chime(c, {lineNote(row) + variantShift(i), lineNote(row + 2) + variantShift(i)},
                               0.06, 0.35, 0.12);
                     });
        const char* const handRows[] = {"Hand3x",   "Hand4x",   "Hand5x",         "HandFullHouse",
                                        "HandRun3", "HandRun4", "HandRoyalFlush", "HandWild"};
        const int handNotes[] = {3, 4, 6, 4, 3, 4, 6, 2};
        for (int row = 0; row < 8; ++row)
            addArray(std::string("scoreSlot") + handRows[row], 3, 1.2,
                     [row, count = handNotes[row]](Canvas& c, Random& r, int i) {
                         whoosh(c, r, 0.0, 0.12, 0.25, true);
                         std::vector<int> notes;
                         for (int k = 0; k < count; ++k)
                             notes.push_back(lineNote(row + 2 * k) + variantShift(i));
                         chime(c, notes, 0.08, 0.32, 0.13, row % 2 == 0 ? bell : warm);
                     });
        for (const char* bonus : {"scoreSlotUpperBonus", "scoreSlotExtraBonus"})
            addArray(bonus, 3, 1.6,
                     [high = std::string(bonus) == "scoreSlotExtraBonus"](Canvas& c, Random&, int i) {
                         const int root = (high ? 74 : 67) + variantShift(i);
                         chime(c, {root, root + 4, root + 7, root + 12}, 0.09, 0.3, 0.18);
                         for (int note : {root - 12, root - 5, root})
                             c.tone(0.36, 1.1, midiHz(note), 0.18, {0.02, 0.4, 0.2}, warm);
                     });

        // Pegging scores, one picked at random: fifteen and thirty-one two bright notes, pairs
        // two to four equal notes.
        addArray("score15", 3, 0.6, [](Canvas& c, Random&, int i) {
            chime(c, {79 + variantShift(i), 84 + variantShift(i)}, 0.08, 0.35, 0.12);
        });
        addArray("score31", 3, 0.7, [](Canvas& c, Random&, int i) {
            chime(c, {79 + variantShift(i), 86 + variantShift(i), 91 + variantShift(i)}, 0.08, 0.35, 0.12);
        });
        const char* const sets[] = {"scorePair", "scoreTriple", "scoreQuad"};
        for (int n = 0; n < 3; ++n)
            addArray(sets[n], 3, 0.9, [n](Canvas& c, Random&, int i) {
                chime(c, std::vector<int>(static_cast<size_t>(n + 2), 81 + variantShift(i)), 0.09, 0.35, 0.1);
            });
        // A run, by its length: a rising line one note longer per card.
        addArray("scoreRun", 8, 1.1, [](Canvas& c, Random&, int i) {
            std::vector<int> notes;
            for (int k = 0; k <= i; ++k) notes.push_back(lineNote(k));
            chime(c, notes, 0.06, 0.32, 0.1);
        });
        // Counting a hand or the crib: each combination found one step higher than the last.
        addArray("scoreScaleHand", 10, 0.6, [](Canvas& c, Random& r, int i) {
            snap(c, r, 0.0, 0.25);
            c.tone(0.01, 0.45, midiHz(lineNote(i + 2)), 0.4, {0.003, 0.12, 0.05}, bell);
        });
        addArray("scoreScaleCrib", 10, 0.6, [](Canvas& c, Random& r, int i) {
            snap(c, r, 0.0, 0.25, 0.9);
            c.tone(0.01, 0.45, midiHz(lineNote(i)), 0.4, {0.003, 0.12, 0.05}, warm);
        });
        // Muggins: points the player missed go to the other side, each one a step lower.
        addArray("scoreMugginsHand", 6, 0.6, [](Canvas& c, Random&, int i) {
            c.tone(0.0, 0.45, midiHz(67 - 2 * i), 0.4, {0.01, 0.2, 0.08}, reed, midiHz(64 - 2 * i));
        });
        addArray("scoreMugginsCrib", 6, 0.6, [](Canvas& c, Random&, int i) {
            c.tone(0.0, 0.45, midiHz(64 - 2 * i), 0.4, {0.01, 0.2, 0.08}, reed, midiHz(60 - 2 * i));
        });
        // Kept for the hands that score them, though no step plays them yet.
        addArray("scoreFlush", 3, 0.9, [](Canvas& c, Random&, int i) {
            chime(c, {76 + variantShift(i), 79 + variantShift(i), 83 + variantShift(i), 88 + variantShift(i)},
                  0.06, 0.3, 0.12);
        });
        addArray("scoreNibs", 3, 0.6, [](Canvas& c, Random& r, int i) {
            snap(c, r, 0.0, 0.35);
            chime(c, {74 + variantShift(i), 81 + variantShift(i)}, 0.1, 0.35, 0.1, warm);
        });
        addArray("scoreNobs", 3, 0.6, [](Canvas& c, Random& r, int i) {
            snap(c, r, 0.0, 0.35, 1.2);
            chime(c, {81 + variantShift(i), 74 + variantShift(i)}, 0.1, 0.35, 0.1, warm);
        });

        out.push_back({"music_1", songSeconds(song1), [] { return music(song1); }});
        out.push_back({"music_2", songSeconds(song2), [] { return music(song2); }});
        out.push_back({"music_3", songSeconds(song3), [] { return music(song3); }});
        return out;
    }();
    return all;
}

const Recipe* findRecipe(std::string_view name) {
    for (const auto& r : recipes())
        if (name == r.name) return &r;
    return nullptr;
}

size_t framesOf(const Recipe& recipe) { return static_cast<size_t>(std::llround(recipe.seconds * rate)); }

}  // namespace

const std::vector<std::string>& ClipSynth::names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const auto& r : recipes()) out.emplace_back(r.name);
        return out;
    }();
    return all;
}

bool ClipSynth::knows(std::string_view name) { return findRecipe(name) != nullptr; }

int ClipSynth::arrayLength(std::string_view base) {
    int count = 0;
    while (knows(std::string(base) + "-" + std::to_string(count))) ++count;
    return count;
}

std::optional<AudioClip> ClipSynth::make(std::string_view name) {
    const Recipe* recipe = findRecipe(name);
    if (!recipe) return std::nullopt;
    return AudioClip(std::string(name), sampleRate, 1, recipe->make());
}

std::shared_ptr<const AudioClip> ClipSynth::shared(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto found = made.find(name); found != made.end()) return found->second;
    const Recipe* recipe = findRecipe(name);
    if (!recipe) return nullptr;
    // The recipes live as long as the process, so the maker may keep a pointer to its own.
    auto clip = std::make_shared<const AudioClip>(std::string(name), sampleRate, 1, framesOf(*recipe),
                                                  [recipe] { return recipe->make(); });
    return made.emplace(std::string(name), std::move(clip)).first->second;
}

}  // namespace engine
