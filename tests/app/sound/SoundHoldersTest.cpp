// The holders' sources made from the built-in clips named after their fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/sound/CrossfadeControl.h"
#include "app/sound/FTUEAudioModel.h"
#include "app/sound/HomeAudioModel.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/sound/SummaryAudioModel.h"
#include "app/sound/TimerAudioModel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "tests/app/sound/SoundTestSupport.h"

using app::AudioModel;
using engine::LogCapture;
using engine::LogLevel;
using Source = AudioModel::Source;
using Sources = AudioModel::Sources;

namespace {

// Ties a source read from a holder to the clip name it is expected to carry. The source is checked
// for looping and for a CrossfadeControl exactly when music is true, so this flag decides two
// expectations at once.
struct Field {
    std::string clip;
    Source source;
    bool music = false;
};

// Every field of a holder with the clip it must play, arrays element by element.
struct Listing {
    std::vector<Field> fields;
    // Leaves the music flag at its default of false, so a source listed this way must not loop and
    // must not have a CrossfadeControl.
    void one(const std::string& clip, const Source& s) { fields.push_back({clip, s}); }
    void music(const std::string& clip, const Source& s) { fields.push_back({clip, s, true}); }
    // Element i is expected to play the clip "name-i", counted from 0: a row "cardFlop" of 5 gives
    // "cardFlop-0" to "cardFlop-4".
    void many(const std::string& name, const Sources& row, size_t count) {
        // A wrong length is reported but does not stop the listing. The loop below runs to the
        // row's real size and not to count, so a short row is never read past its end.
        EXPECT_EQ(row.size(), count) << name;
        for (size_t i = 0; i < row.size(); ++i) fields.push_back({name + "-" + std::to_string(i), row[i]});
    }
};

// The overload for a holder type is the list its test walks. A field left out here goes unchecked
// without a failure, so a new field of the holder needs an entry too.
Listing listing(const app::SolitaireAudioModel& h) {
    Listing l;
    // These clips have the very names of their fields, so a table of pairs serves them all. The
    // rows and the music below need calls of their own, since their clip names differ from the
    // field names.
    for (const auto& [name, s] : std::vector<std::pair<const char*, Source>>{
             {"deckDealt", h.deckDealt},
             {"draw3", h.draw3},
             {"draw3Undo", h.draw3Undo},
             {"dropCard", h.dropCard},
             {"dropStack", h.dropStack},
             {"endgameHide", h.endgameHide},
             {"endgameShow", h.endgameShow},
             {"flipCard", h.flipCard},
             {"matchSolved", h.matchSolved},
             {"outOfMoves", h.outOfMoves},
             {"outOfTime", h.outOfTime},
             {"gameDoneComplete", h.gameDoneComplete},
             {"gameDoneManual", h.gameDoneManual},
             {"gameDoneNoMoves", h.gameDoneNoMoves},
             {"gameDoneTimeout", h.gameDoneTimeout},
             {"highlightCard", h.highlightCard},
             {"matchCards", h.matchCards},
             {"moveCard", h.moveCard},
             {"moveCollideStart", h.moveCollideStart},
             {"moveCollideReturn", h.moveCollideReturn},
             {"moveCollideHit", h.moveCollideHit},
             {"moveStack", h.moveStack},
             {"pairCards", h.pairCards},
             {"pickupCard", h.pickupCard},
             {"placeCard", h.placeCard},
             {"placeStack", h.placeStack},
             {"redrawWaste", h.redrawWaste},
             {"rejectMove", h.rejectMove},
             {"selectCard", h.selectCard},
             {"shakeCard", h.shakeCard},
             {"throwCard", h.throwCard},
             {"bustedStack", h.bustedStack},
             {"solvedStack", h.solvedStack},
             {"gameCompleteBonus", h.gameCompleteBonus},
         })
        l.one(name, s);
    // Thirteen elements, "moveToFoundation-0" to "moveToFoundation-12".
    l.many("moveToFoundation", h.moveToFoundation, 13);
    l.many("clearStack", h.clearStack, 8);
    // Music clips are numbered instead of named after the field: music, pregameMusic and gameMusic
    // map to 1, 2 and 3 in that order.
    l.music("music_1", h.music);
    l.music("music_2", h.pregameMusic);
    l.music("music_3", h.gameMusic);
    return l;
}

Listing listing(const app::HomeAudioModel& h) {
    Listing l;
    l.one("cardArrive", h.cardArrive);
    l.one("dorvSpin", h.dorvSpin);
    l.one("dorvSpinDone", h.dorvSpinDone);
    l.one("buttonShow", h.buttonShow);
    l.one("buttonTap", h.buttonTap);
    l.music("music_1", h.music);
    // The game music is music_3 here as in the solitaire holder. This holder lists no music_2.
    l.music("music_3", h.gameMusic);
    return l;
}

Listing listing(const app::FTUEAudioModel& h) {
    Listing l;
    l.one("pageChanged", h.pageChanged);
    l.one("helpShown", h.helpShown);
    l.one("helpHide", h.helpHide);
    l.one("revealIcon", h.revealIcon);
    l.one("revealName", h.revealName);
    l.one("revealText", h.revealText);
    l.one("revealButton", h.revealButton);
    return l;
}

Listing listing(const app::SummaryAudioModel& h) {
    Listing l;
    l.one("scoreTick", h.scoreTick);
    l.one("scoreRow", h.scoreRow);
    l.one("bonusRow", h.bonusRow);
    l.one("separatorRow", h.separatorRow);
    l.one("finalScoreRow", h.finalScoreRow);
    l.one("highScoreRow", h.highScoreRow);
    l.one("highScoreRowNewHigh", h.highScoreRowNewHigh);
    // Both rows stop at index 4, which is why a holder asking for a sixth cardFlop, as
    // ExtendedHolder does below, gets an empty element.
    l.many("chipStacks", h.chipStacks, 5);
    l.many("cardFlop", h.cardFlop, 5);
    return l;
}

Listing listing(const app::TimerAudioModel& h) {
    Listing l;
    l.one("timeWarnMinutes", h.timeWarnMinutes);
    l.one("timeWarnMinute1", h.timeWarnMinute1);
    l.one("timeWarn30s", h.timeWarn30s);
    l.one("timeWarn10s", h.timeWarn10s);
    return l;
}

class SoundHoldersTest : public soundtest::SoundFixture {
public:
    // Builds a scene object with the holder on it, fills the holder, then walks the listing picked
    // by overload for Holder. A type without a listing overload does not compile here.
    template <class Holder>
    void expectFilled(const char* holderName) {
        auto& object = t.create(holderName);
        auto& holder = object.addComponent<Holder>();
        // The capture starts after the object and the component exist, so what it counts comes
        // from the fill alone.
        LogCapture log;
        holder.fillFromClips(object);
        EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u) << holderName;
        for (const auto& f : listing(holder).fields) {
            // Fatal, because the next lines dereference the source. It returns from this helper
            // only, so the calling test still goes on to its next holder.
            ASSERT_TRUE(f.source) << holderName << "." << f.clip;
            EXPECT_EQ(f.source->clip()->name(), f.clip) << holderName;
            EXPECT_EQ(f.source->name(), f.clip) << holderName;
            // The source sits on an object directly under the one handed to fillFromClips, not on
            // the holder's own object.
            EXPECT_EQ(f.source->sceneObject().parent(), &object) << holderName << "." << f.clip;
            EXPECT_EQ(f.source->loop(), f.music) << holderName << "." << f.clip;
            // The type of f depends on Holder, so the template keyword is needed for the compiler
            // to read the angle bracket as the start of a template argument.
            EXPECT_EQ(f.source->template getComponent<app::CrossfadeControl>() != nullptr, f.music) << f.clip;
            EXPECT_TRUE(holder.Play(f.source)) << holderName << "." << f.clip;
            // Play's answer alone is not enough: sounding looks for a voice with this source's
            // clip in the mixer and wants it unpaused.
            EXPECT_TRUE(sounding(*f.source)) << holderName << "." << f.clip;
        }
    }
};

// The holders are filled one after another in the same scene and mixer. A new holder type needs a
// listing overload above and a call here.
TEST_F(SoundHoldersTest, EveryFieldPlaysTheClipOfItsName) {
    expectFilled<app::SolitaireAudioModel>("SolitaireAudioModel");
    expectFilled<app::HomeAudioModel>("HomeAudioModel");
    expectFilled<app::FTUEAudioModel>("FTUEAudioModel");
    expectFilled<app::SummaryAudioModel>("SummaryAudioModel");
    expectFilled<app::TimerAudioModel>("TimerAudioModel");
}

// A game's own holder naming a sound the game has no clip for, as the derived holders may.
struct ExtendedHolder : app::SolitaireAudioModel {
    Source missing;
    Sources flops;
    // Overriding this overload hides the base's one-argument one, which the test calls; the
    // using-declaration at the end makes it visible again. That shorter call has to end up in this
    // override, or flops would stay empty.
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override {
        // The base fills the inherited fields, and the two extra ones are looked up afterwards
        // through the same parent and library.
        SolitaireAudioModel::fillFromClips(parent, clips);
        missing = sourceFromClip(parent, clips, "noSuchClip");
        flops = sourcesFromClips(parent, clips, "cardFlop", 6);  // the built-in sounds stop at 5
    }
    using SolitaireAudioModel::fillFromClips;
};

TEST_F(SoundHoldersTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
    // One capture spans both fills and all the plays, so the counts at the end are totals for the
    // two holders.
    LogCapture log;
    auto& first = t.create("first").addComponent<ExtendedHolder>();
    first.fillFromClips(first.sceneObject());
    // The second holder asks for the same two absent names. With one error per name the total
    // stays at two; one error per request would make it four.
    auto& second = t.create("second").addComponent<ExtendedHolder>();
    second.fillFromClips(second.sceneObject());

    for (auto* h : {&first, &second}) {
        EXPECT_FALSE(h->missing);
        // Fatal, since elements 4 and 5 are indexed next. Index 5 has no clip yet still takes a
        // place, so the numbering of a row matches its clip names.
        ASSERT_EQ(h->flops.size(), 6u) << "the missing element keeps its place";
        EXPECT_TRUE(h->flops[4]);
        EXPECT_FALSE(h->flops[5]);
        EXPECT_FALSE(h->Play(h->missing));
        // Index 9 lies past the six elements, and Play has to answer false there instead of
        // failing.
        EXPECT_FALSE(h->Play(h->flops, 9, 0.0f));
        // Index 4 is the last element with a clip, so this play goes through although its
        // neighbour is empty.
        EXPECT_TRUE(h->Play(h->flops, 4, 0.0f));
    }
    // One voice comes from flops[4] of each holder: 2 in all. A voice started for a missing sound
    // would raise the number.
    EXPECT_EQ(t.mixer().voices().size(), 2u) << "only each holder's real flop sounds";
    const auto errors = log.texts(LogLevel::Error);
    // Fatal because both entries are indexed below. Their order follows ExtendedHolder's fill,
    // which asks for noSuchClip before the cardFlop row.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("noSuchClip"), std::string::npos);
    EXPECT_NE(errors[1].find("cardFlop-5"), std::string::npos);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "playing the missing ones says nothing more";
}

// A plain TEST with a default TestEngine, without the HeadlessMixer setting that SoundFixture
// passes, so the fill finds no sound system.
TEST(SoundHoldersWithoutSoundTest, WithoutASoundSystemTheFieldsStayNoneWithOneWarning) {
    testing_support::TestEngine t;
    auto& holder = t.create("sounds").addComponent<app::TimerAudioModel>();
    LogCapture log;
    holder.fillFromClips(holder.sceneObject());
    // Comparing the whole list checks the text and the number together: the holder has four
    // sources to fill, yet a single warning is expected.
    EXPECT_EQ(
        log.texts(LogLevel::Warning),
        std::vector<std::string>{"app::TimerAudioModel: no sound system, so the scene's sounds stay silent"});
    EXPECT_FALSE(holder.timeWarn10s);
    EXPECT_FALSE(holder.Play(holder.timeWarn10s, 0.0f));
    // Counted after the play, so playing an empty source must not log at any level either.
    EXPECT_EQ(log.entries().size(), 1u);
}

}  // namespace
