/*
 * Checks the sounds that are computed in code: which names exist, and what their samples look
 * like. Names are single sounds or numbered entries of an array, and two long lists pin down those
 * the games ask for. The sample checks share one map holding every clip, built the first time a
 * test needs it, and treat names starting with music_ as loops and the rest as one-time effects.
 * Clips must come out the same on each making, since shared clips are compared sample by sample
 * with separately made ones.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Making every clip takes a moment under the sanitisers; once is enough.
const std::map<std::string, AudioClip>& allClips() {
    // A static local is initialised once, on the first call, even with several threads. The map is
    // constant afterwards, so tests can share it in whatever order they run. A name that yields no
    // clip is left out, which shows up later as a size smaller than the list of names.
    static const std::map<std::string, AudioClip> clips = [] {
        std::map<std::string, AudioClip> out;
        for (const auto& name : ClipSynth::names())
            if (auto clip = ClipSynth::make(name)) out.emplace(name, std::move(*clip));
        return out;
    }();
    return clips;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// music_1 passes, while a name with music_ further in does not.
bool isMusic(const std::string& name) { return name.rfind("music_", 0) == 0; }

// For the arrays, the list names the first and the last index, such as moveToFoundation-0 and -12.
// A name missing from the synthesiser would leave its caller without a built-in sound.
TEST(ClipSynthTest, KnowsTheGamesSounds) {
    // What the scenes' sound holders name: the game table, home, help pages, summaries, clock.
    const std::vector<std::string> holders{"deckDealt",
                                           "draw3",
                                           "draw3Undo",
                                           "dropCard",
                                           "dropStack",
                                           "endgameHide",
                                           "endgameShow",
                                           "flipCard",
                                           "matchSolved",
                                           "outOfMoves",
                                           "outOfTime",
                                           "gameDoneComplete",
                                           "gameDoneManual",
                                           "gameDoneNoMoves",
                                           "gameDoneTimeout",
                                           "highlightCard",
                                           "matchCards",
                                           "moveCard",
                                           "moveCollideStart",
                                           "moveCollideReturn",
                                           "moveCollideHit",
                                           "moveStack",
                                           "pairCards",
                                           "pickupCard",
                                           "placeCard",
                                           "placeStack",
                                           "redrawWaste",
                                           "rejectMove",
                                           "selectCard",
                                           "shakeCard",
                                           "throwCard",
                                           "bustedStack",
                                           "solvedStack",
                                           "gameCompleteBonus",
                                           "cardArrive",
                                           "dorvSpin",
                                           "dorvSpinDone",
                                           "buttonShow",
                                           "buttonTap",
                                           "pageChanged",
                                           "helpShown",
                                           "helpHide",
                                           "revealIcon",
                                           "revealName",
                                           "revealText",
                                           "revealButton",
                                           "scoreTick",
                                           "scoreRow",
                                           "bonusRow",
                                           "separatorRow",
                                           "finalScoreRow",
                                           "highScoreRow",
                                           "highScoreRowNewHigh",
                                           "timeWarnMinutes",
                                           "timeWarnMinute1",
                                           "timeWarn30s",
                                           "timeWarn10s",
                                           "moveToFoundation-0",
                                           "moveToFoundation-12",
                                           "clearStack-0",
                                           "clearStack-7",
                                           "chipStacks-0",
                                           "chipStacks-4",
                                           "cardFlop-0",
                                           "cardFlop-4",
                                           "card_pickup",
                                           "card_drop",
                                           "card_flip",
                                           "shuffle",
                                           "deal",
                                           "score",
                                           "bonus",
                                           "warning",
                                           "success",
                                           "failure",
                                           "music_1",
                                           "music_2",
                                           "music_3"};
    for (const auto& name : holders) EXPECT_TRUE(ClipSynth::knows(name)) << name;
    // Thirteen entries are numbered 0 to 12, so 13 is the first index past the end.
    EXPECT_FALSE(ClipSynth::knows("moveToFoundation-13"));
    // The map merges equal names and skips those that give no clip, so equal sizes mean that each
    // listed name is unique and can be made.
    EXPECT_EQ(allClips().size(), ClipSynth::names().size());
    // Effects first, then the music loops.
    auto firstMusic = std::find_if(ClipSynth::names().begin(), ClipSynth::names().end(), isMusic);
    // The range runs from the first music name to the end. Three music names in it, and nothing
    // else as the next check demands, mean that no effect comes after a loop. begin and end come
    // from separate calls, so names() has to hand out the same container each time.
    EXPECT_EQ(std::count_if(firstMusic, ClipSynth::names().end(), isMusic), 3);
    EXPECT_TRUE(std::all_of(firstMusic, ClipSynth::names().end(), isMusic));
    EXPECT_TRUE(ClipSynth::knows("shuffle"));
    // Names are matched with their case.
    EXPECT_FALSE(ClipSynth::knows("Shuffle"));
    EXPECT_FALSE(ClipSynth::make("no_such_sound"));
}

// The poker solitaire's, Quintan's and Cribbage's own sounds: single names, and arrays as
// "<name>-<index>" with the lengths their games index into (random picks, or a rising line
// clamped to its last entry).
TEST(ClipSynthTest, KnowsTheLaterGamesSounds) {
    const std::vector<std::string> singles{"tapHoldCard", "tapUnHoldCard", "drawHandRoyalFlush", "drawHand5x",
                                           "outOfCards",  "gameDoneOutOfCards", "scoreGo",     "scoreLastCard"};
    for (const auto& name : singles) EXPECT_TRUE(ClipSynth::knows(name)) << name;
    // The number is the length of the array, so scoreRun with 8 covers scoreRun-0 to scoreRun-7.
    const std::vector<std::pair<std::string, int>> arrays{
        {"clearStackHighCard", 3},     {"clearStackOnePair", 3},      {"clearStackTwoPair", 3},
        {"clearStackThreeOfAKind", 3}, {"clearStackStraight", 3},     {"clearStackFlush", 3},
        {"clearStackFullHouse", 3},    {"clearStackFourOfAKind", 3},  {"clearStackStraightFlush", 3},
        {"clearStackRoyalFlush", 3},   {"scoreSlotCardsT", 3},        {"scoreSlotCardsJ", 3},
        {"scoreSlotCardsQ", 3},        {"scoreSlotCardsK", 3},        {"scoreSlotCardsA", 3},
        {"scoreSlotHand3x", 3},        {"scoreSlotHand4x", 3},        {"scoreSlotHand5x", 3},
        {"scoreSlotHandFullHouse", 3}, {"scoreSlotHandRun3", 3},      {"scoreSlotHandRun4", 3},
        {"scoreSlotHandRoyalFlush", 3}, {"scoreSlotHandWild", 3},     {"scoreSlotUpperBonus", 3},
        {"scoreSlotExtraBonus", 3},    {"score15", 3},                {"score31", 3},
        {"scorePair", 3},              {"scoreTriple", 3},            {"scoreQuad", 3},
        {"scoreRun", 8},               {"scoreScaleHand", 10},        {"scoreScaleCrib", 10},
        {"scoreMugginsHand", 6},       {"scoreMugginsCrib", 6},       {"scoreFlush", 3},
        {"scoreNibs", 3},              {"scoreNobs", 3},              {"moveToFoundation", 13},
        {"clearStack", 8}};
    for (const auto& [base, length] : arrays) {
        // The length must match exactly: too short and a game's last index finds no sound, too
        // long and a random pick can leave entries unused.
        EXPECT_EQ(ClipSynth::arrayLength(base), length) << base;
        EXPECT_TRUE(ClipSynth::knows(base + "-0")) << base;
        // The bare name must stay unknown; a caller has to add an index to it.
        EXPECT_FALSE(ClipSynth::knows(base)) << base << " is an array, not a single sound";
    }
    // A check on the tables in this test: 8 singles and 40 arrays make 48, less moveToFoundation
    // and clearStack, which the test before this one already covers, leaves 46. A new row needs a
    // new total.
    EXPECT_EQ(singles.size() + arrays.size() - 2, 46u) << "the three games' sound names";
    // A single sound is known by name but has array length 0, which is how the two kinds are told
    // apart.
    EXPECT_EQ(ClipSynth::arrayLength("deckDealt"), 0);
}

// Handed-out clips know their length at once and make their samples only when asked: the
// same samples make() gives, of exactly that length.
TEST(ClipSynthTest, SharedClipsAreMadeOnFirstUse) {
    // The mix covers a plain effect, the last entries of two arrays and a music loop.
    for (const std::string name : {"shuffle", "scoreRun-7", "clearStackRoyalFlush-2", "music_3"}) {
        auto clip = ClipSynth::shared(name);
        ASSERT_TRUE(clip) << name;
        // Compares pointers, not contents: asking again must hand out the very same clip.
        EXPECT_EQ(clip, ClipSynth::shared(name)) << "one copy a process";
        const AudioClip& made = allClips().at(name);
        // Frame count and length are read before the samples, so they come from the length
        // promised up front. If that promise were wrong, the samples would be cut or padded to it
        // and differ from the made ones.
        EXPECT_EQ(clip->frameCount(), made.frameCount()) << name;
        EXPECT_EQ(clip->length(), made.length()) << name;
        EXPECT_EQ(clip->samples(), made.samples()) << name;
        EXPECT_TRUE(clip->ready()) << name;
    }
    EXPECT_FALSE(ClipSynth::shared("no_such_sound"));
}

// Bounds that hold for any usable sound, whatever it is meant to be: a loop lasts 3 to 15 s, an
// effect 0.05 to 2 s, and the samples stay within -1 to 1.
TEST(ClipSynthTest, ClipsArePlausibleAudibleAndInRange) {
    for (const auto& [name, clip] : allClips()) {
        EXPECT_EQ(clip.name(), name);
        EXPECT_EQ(clip.sampleRate(), ClipSynth::sampleRate) << name;
        EXPECT_EQ(clip.channels(), 1) << name;
        if (isMusic(name)) {
            EXPECT_GE(clip.length(), 3.0) << name;
            EXPECT_LE(clip.length(), 15.0) << name;
        } else {
            EXPECT_GE(clip.length(), 0.05) << name;
            EXPECT_LE(clip.length(), 2.0) << name;
        }
        // Summed as a double, because a loop of several seconds adds up hundreds of thousands of
        // small squares and a float would lose precision.
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : clip.samples()) {
            // Asserted rather than expected, so the test stops at the first bad value instead of
            // reporting each one. It also comes before the maximum, which would silently pass over
            // a NaN.
            ASSERT_TRUE(std::isfinite(s)) << name;
            EXPECT_LE(std::abs(s), 1.0f) << name;
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 0.3f) << name;
        // The root mean square guards against a clip that is silent but for one spike: a lone
        // sample of 1.0 in 44100 passes the peak check, yet gives about 0.005 here and fails.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.samples().size())), 0.01) << name;
    }
}

TEST(ClipSynthTest, EffectsStartAndEndWithoutAClick) {
    for (const auto& [name, clip] : allClips()) {
        // Loops are left out because they are meant to sound right across their ends.
        if (isMusic(name)) continue;
        // Playback jumps from silence to the first sample and from the last one back to silence,
        // and a large jump is heard as a click. The end is held to a tighter limit than the start.
        EXPECT_LT(std::abs(clip.samples().front()), 0.05f) << name;
        EXPECT_LT(std::abs(clip.samples().back()), 0.01f) << name;
    }
}

// The step across the loop point is no bigger than steps inside the loop, so a looping
// track has no audible seam.
TEST(ClipSynthTest, MusicLoopsAreSeamless) {
    for (const auto& [name, clip] : allClips()) {
        if (!isMusic(name)) continue;
        const auto& s = clip.samples();
        float largestStep = 0.0f;
        // Starts at 1 because each step is measured from the sample before. The largest one is the
        // track's own yardstick, so a loud or bright loop may have a larger step at its seam than
        // a soft one.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
        EXPECT_GT(std::abs(s.front()), 0.0f)
            << name << ": the tails of the last bar should sound at the start";
    }
}

TEST(ClipSynthTest, SameEveryTimeAndDistinctFromEachOther) {
    // Made afresh, apart from the shared map, and compared for exact equality: any randomness in
    // the sound has to repeat from one making to the next.
    auto again = ClipSynth::make("shuffle");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples(), allClips().at("shuffle").samples());
    // The inner loop starts just after the outer one, so each pair is compared once and no clip
    // with itself. Clips of different lengths differ at once; those of equal length are told apart
    // by their samples. A name that merely repeats another's sound fails here.
    for (auto a = allClips().begin(); a != allClips().end(); ++a)
        for (auto b = std::next(a); b != allClips().end(); ++b)
            EXPECT_NE(a->second.samples(), b->second.samples()) << a->first << " vs " << b->first;
}

}  // namespace
