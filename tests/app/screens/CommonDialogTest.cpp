/*
 * Drives the dialogs by signals, direct calls and touches, and compares visibility, group flags,
 * alpha and panel scale with the state each move must leave. An animated move lasts 0.25 s, but
 * IsVisible and the touch flags change within the call, while alpha and scale follow frame by
 * frame. A move at once sets alpha and stops a running motion, yet leaves the panel's scale where
 * it was. Tests that cut a motion short therefore reset the scale themselves before they go on.
 */
#include "app/screens/CommonDialog.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/tween/Anims.h"
#include "tests/app/screens/CommonDialogTestSupport.h"

using app::CommonDialog;
using app::CommonSettingsDialog;
using foundation::Anims;
using foundation::GlobalContext;

namespace {

class CommonDialogTest : public dialogtest::DialogScene {
protected:
    // Tests of the motion itself use the settings dialog as their sample; the signal table covers
    // all three dialogs.
    CommonSettingsDialog& dialog() { return *settings.dialog; }
};

TEST_F(CommonDialogTest, EachDialogIsBoundAndHiddenAtOnceOnItsFirstFrame) {
    const CommonDialog* dialogs[] = {endGame.dialog.get(), settings.dialog.get(), pause.dialog.get()};
    for (const auto* d : dialogs) {
        expectShown(*d, false, d->name());
        // Hidden, not deactivated: the dialog goes on hearing its signals.
        EXPECT_TRUE(d->sceneObject().activeInHierarchy()) << d->name();
        // One binding for each signal the table below shows a dialog answering: its own opening
        // signal, the resume and the end of the game.
        EXPECT_EQ(GlobalContext::getSignalManager()->bindingsOf(const_cast<CommonDialog&>(*d)).size(), 3u)
            << d->name();
    }
}

// The dialogs' listener table, row by row. "Off" switches the end-game and settings dialogs'
// own signal handling off, as a controller that drives them does.
TEST_F(CommonDialogTest, EachDialogAnswersItsOwnSignals) {
    using namespace foundation;
    enum class Start { Hidden, Shown, FadingOut };
    // The outcomes are told apart by alpha right after the signal, before another frame runs: an
    // animated show is still below 0.5, a show at once is already at 1.
    enum class Then { ShowsAnimated, ShowsAtOnce, HidesAnimated, HidesAtOnce, Unchanged };
    struct Case {
        const char* dialog;
        bool signalsOff;
        Start start;
        void (*fire)();
        const char* signal;
        Then then;
    };
    // A resume that finds the dialog visible starts a fade, but one that finds it already fading
    // out ends it at once. The pause dialog differs from the others in opening without a fade and
    // in answering even in the "off" rows.
    const Case cases[] = {
        {"endGame", false, Start::Hidden, &fire<RequestEndGameSignal>, "RequestEndGame", Then::ShowsAnimated},
        {"endGame", false, Start::Shown, &fire<ResumeGameSignal>, "Resume", Then::HidesAnimated},
        {"endGame", false, Start::Shown, &fire<EndGameSignal>, "EndGame", Then::HidesAnimated},
        {"endGame", false, Start::FadingOut, &fire<ResumeGameSignal>, "Resume", Then::HidesAtOnce},
        {"endGame", false, Start::Hidden, &fire<RequestSettingsSignal>, "RequestSettings", Then::Unchanged},
        {"endGame", false, Start::Shown, &fire<PauseGameSignal>, "Pause", Then::Unchanged},
        {"endGame", false, Start::Shown, &fire<NewGameSignal>, "NewGame", Then::Unchanged},
        {"endGame", true, Start::Hidden, &fire<RequestEndGameSignal>, "RequestEndGame", Then::Unchanged},
        {"endGame", true, Start::Shown, &fire<ResumeGameSignal>, "Resume", Then::Unchanged},
        {"endGame", true, Start::Shown, &fire<EndGameSignal>, "EndGame", Then::Unchanged},
        {"settings", false, Start::Hidden, &fire<RequestSettingsSignal>, "RequestSettings",
         Then::ShowsAnimated},
        {"settings", false, Start::Shown, &fire<ResumeGameSignal>, "Resume", Then::HidesAnimated},
        {"settings", false, Start::Shown, &fire<EndGameSignal>, "EndGame", Then::HidesAnimated},
        {"settings", false, Start::FadingOut, &fire<EndGameSignal>, "EndGame", Then::HidesAtOnce},
        {"settings", false, Start::Hidden, &fire<RequestEndGameSignal>, "RequestEndGame", Then::Unchanged},
        {"settings", false, Start::Hidden, &fire<RequestHelpStepsSignal>, "RequestHelpSteps",
         Then::Unchanged},
        {"settings", false, Start::Shown, &fire<ExitGameSignal>, "ExitGame", Then::Unchanged},
        {"settings", true, Start::Hidden, &fire<RequestSettingsSignal>, "RequestSettings", Then::Unchanged},
        {"settings", true, Start::Shown, &fire<ResumeGameSignal>, "Resume", Then::Unchanged},
        {"pause", false, Start::Hidden, &fire<PauseGameSignal>, "Pause", Then::ShowsAtOnce},
        {"pause", true, Start::Hidden, &fire<PauseGameSignal>, "Pause", Then::ShowsAtOnce},
        {"pause", false, Start::Shown, &fire<ResumeGameSignal>, "Resume", Then::HidesAnimated},
        {"pause", true, Start::Shown, &fire<EndGameSignal>, "EndGame", Then::HidesAnimated},
        {"pause", false, Start::FadingOut, &fire<ResumeGameSignal>, "Resume", Then::HidesAtOnce},
        {"pause", false, Start::Shown, &fire<RequestEndGameSignal>, "RequestEndGame", Then::Unchanged},
        {"pause", false, Start::Shown, &fire<SubmitScoreSignal>, "SubmitScore", Then::Unchanged},
    };
    for (const auto& c : cases) {
        const std::string row = std::string(c.dialog) + (c.signalsOff ? " (off) " : " ") + c.signal;
        CommonDialog& d = c.dialog == std::string("endGame")    ? static_cast<CommonDialog&>(*endGame.dialog)
                          : c.dialog == std::string("settings") ? static_cast<CommonDialog&>(*settings.dialog)
                                                                : static_cast<CommonDialog&>(*pause.dialog);
        // Both switches are set in every row, whichever dialog is under test, so no row inherits
        // the setting of the one before.
        endGame.dialog->signalsEnabled = !c.signalsOff;
        settings.dialog->signalsEnabled = !c.signalsOff;
        // A signal reaches the other dialogs too and may have opened or closed this one in an
        // earlier row, so each row sets its own starting state.
        c.start == Start::Hidden ? d.Hide(false) : d.Show(false);
        if (c.start == Start::FadingOut) {
            d.Hide(true);
            // Three frames on, the fade-out is still well short of its 15 frames, so the signal
            // lands in the middle of it.
            t.step(3);
        }
        // Taken before the signal, as the Unchanged rows compare against these values.
        const bool wasVisible = d.IsVisible();
        const float alphaBefore = alpha(d);

        c.fire();
        switch (c.then) {
            case Then::ShowsAnimated:
                EXPECT_TRUE(d.IsVisible()) << row;
                // The first frame of the fade is applied within the call, so alpha may already be
                // above 0 but must be far from done.
                EXPECT_LT(alpha(d), 0.5f) << row;
                break;
            case Then::ShowsAtOnce:
                EXPECT_EQ(alpha(d), 1.0f) << row;
                break;
            case Then::HidesAnimated:
                EXPECT_FALSE(d.IsVisible()) << row;
                EXPECT_GT(alpha(d), 0.5f) << row;
                break;
            case Then::HidesAtOnce:
                // IsVisible was false before the signal as well, so only alpha can show that the
                // fade was cut off.
                EXPECT_EQ(alpha(d), 0.0f) << row;
                break;
            case Then::Unchanged:
                EXPECT_EQ(d.IsVisible(), wasVisible) << row;
                EXPECT_EQ(alpha(d), alphaBefore) << row;
                break;
        }
        // Lets a started motion finish, and would also expose one that should have been stopped
        // but still runs.
        settle();
        if (c.then == Then::HidesAtOnce) {
            // Cut short, the fade-out never puts the panel's scale back.
            EXPECT_LT(panelScale(d), 1.0f) << row;
            // expectShown demands a scale of exactly 1, and the next row for this dialog needs a
            // full-size panel.
            d.DialogTransform->transform().setLocalScale(engine::Vec3::one());
        }
        // An unchanged dialog has to end as it began: with Start::Hidden wasVisible is false, so
        // the row expects it hidden.
        const bool shown = c.then == Then::ShowsAnimated || c.then == Then::ShowsAtOnce ||
                           (c.then == Then::Unchanged && wasVisible);
        expectShown(d, shown, row);
        d.Hide(false);
    }
    endGame.dialog->enableSignals();
    settings.dialog->enableSignals();
}

TEST_F(CommonDialogTest, AnimatedShowFadesAndGrowsWithTheDialogTouchableAtOnce) {
    dialog().Show(true);
    EXPECT_TRUE(dialog().IsVisible());
    EXPECT_TRUE(touchable(dialog()));
    // Frame 1 is checked before any step because Show applies the first frame itself. At frame 15
    // the time is 15/60 = 0.25 s, so p reaches 1, alpha 1 and the scale 0.9 + 0.1 = 1.
    for (int frame = 1; frame <= 15; ++frame) {
        const float p = Anims::getPct(frame * dialogtest::frameTime, 0.25f, Anims::Modes::EaseOut);
        EXPECT_NEAR(alpha(dialog()), p, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(panelScale(dialog()), 0.9f + 0.1f * p, 1e-4f) << "frame " << frame;
        t.step();
    }
    expectShown(dialog(), true, "after the show");
}

TEST_F(CommonDialogTest, AnimatedHideFadesAndShrinksThenPutsTheScaleBack) {
    dialog().Show(false);
    dialog().Hide(true);
    // The flags drop at the start of the fade, not at its end, so a dialog on its way out takes no
    // more touches.
    EXPECT_FALSE(dialog().IsVisible());
    EXPECT_FALSE(dialog().CanvasGroup->interactable());
    EXPECT_FALSE(dialog().CanvasGroup->blocksRaycasts());
    // At frame 15 the panel is still at its smallest, 1 - 0.1 = 0.9. The step after that check
    // runs the hide's end, which puts the scale back to the 1 that expectShown asks for.
    for (int frame = 1; frame <= 15; ++frame) {
        const float p = Anims::getPct(frame * dialogtest::frameTime, 0.25f, Anims::Modes::EaseIn);
        EXPECT_NEAR(alpha(dialog()), 1.0f - p, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(panelScale(dialog()), 1.0f - 0.1f * p, 1e-4f) << "frame " << frame;
        t.step();
    }
    expectShown(dialog(), false, "after the hide");
}

TEST_F(CommonDialogTest, AMoveAtOnceStopsTheMotionAndKeepsThePanelsScale) {
    struct Case {
        const char* name;
        bool firstShows;  // the animated move that is cut short
        bool thenShows;   // the move at once
    };
    const Case cases[] = {
        {"a plain hide during the show", true, false},
        {"a plain show during the hide", false, true},
    };
    for (const auto& c : cases) {
        dialog().Show(!c.firstShows);
        c.firstShows ? dialog().Show(true) : dialog().Hide(true);
        t.step(6);  // 0.1 s of the 0.25
        const float reached = panelScale(dialog());
        // Proves that the motion is really under way; at either end of the range the checks below
        // would pass without anything having been cut short.
        ASSERT_GT(reached, 0.9f) << c.name;
        ASSERT_LT(reached, 1.0f) << c.name;
        c.thenShows ? dialog().Show(false) : dialog().Hide(false);
        EXPECT_EQ(alpha(dialog()), c.thenShows ? 1.0f : 0.0f) << c.name;
        // Longer than the rest of the interrupted motion, so if it were still running it would
        // move alpha or the scale away from the values checked next.
        settle();
        EXPECT_EQ(alpha(dialog()), c.thenShows ? 1.0f : 0.0f) << c.name;
        // The hide's end, which would have put the scale back, never comes either.
        EXPECT_EQ(panelScale(dialog()), reached) << c.name;
        EXPECT_EQ(dialog().IsVisible(), c.thenShows) << c.name;
        EXPECT_EQ(touchable(dialog()), c.thenShows) << c.name;
        // The next case starts from this same dialog, and moves at once do not restore the scale.
        dialog().DialogTransform->transform().setLocalScale(engine::Vec3::one());
    }
}

TEST_F(CommonDialogTest, TouchesReachTheButtonsWhenShownAndTheSceneWhenHidden) {
    auto& resume = *settings.buttons.at(0);
    // A point far from the resume button, where a shown dialog has only its dim to stop the touch.
    const engine::Vec2 corner{20.0f, 20.0f};
    screentest::tap(t, corner);
    EXPECT_EQ(scenePresses, 1);  // three hidden dialogs over it take nothing

    dialog().Show(true);
    t.step(2);  // still fading in, yet already touchable
    screentest::tap(t, corner);
    EXPECT_EQ(scenePresses, 1);  // the dim takes it
    // The whole loop through the signals: the tap fires the resume, the log hears it, and the
    // dialog answers by starting to hide.
    tap(resume);
    EXPECT_EQ(dialogtest::joined(log), "Resume");
    EXPECT_FALSE(dialog().IsVisible());

    // Fading out, and no longer in the way.
    screentest::tap(t, corner);
    EXPECT_EQ(scenePresses, 2);
}

TEST_F(CommonDialogTest, WithoutACanvasGroupOnlyThePanelMoves) {
    // Put together by hand instead of by the template, so that the dialog has a panel to scale but
    // no group to fade.
    auto& bare = t.scene().createRect("bareDialog");
    auto& panel = t.scene().createRect("panel", &bare);
    auto& plain = bare.addComponent<app::CommonPauseGameDialog>();
    plain.DialogTransform = &panel;
    t.step();
    plain.Show(true);
    t.step(3);
    // Above the 0.9 at which a show begins, so the panel grows although there is no alpha to
    // change.
    EXPECT_GT(panel.transform().localScale().x, 0.9f);
    settle();
    EXPECT_EQ(panel.transform().localScale().x, 1.0f);
    plain.Hide(true);
    EXPECT_FALSE(plain.IsVisible());
    settle();
    // The hide's end restores the scale without a group as well.
    EXPECT_EQ(panel.transform().localScale().x, 1.0f);
    // The move at once has to cope with the missing group too, not only the animated ones.
    plain.Hide(false);
    EXPECT_EQ(capture.count(engine::LogLevel::Exception), 0u);
}

TEST_F(CommonDialogTest, TheDialogsOfAGoneSceneAreDroppedAtTheNextSignal) {
    // The signal belongs to the registered context rather than to the scene, so it can still be
    // asked for its listeners after the scene has gone.
    auto* resume = GlobalContext::getSignalManager()->GetSignal<foundation::ResumeGameSignal>();
    EXPECT_EQ(resume->listenerItems().size(), 4u);  // three dialogs and the log
    t.engine.scenes().add("next", [](engine::Scene&) {});
    t.engine.scenes().loadNow("next");
    // The reference turns null when its dialog is destroyed. If the old scene were still alive,
    // the rest of the test would prove nothing, hence the assertion.
    ASSERT_FALSE(settings.dialog);
    GlobalContext::Invoke<foundation::ResumeGameSignal>();
    EXPECT_TRUE(resume->listenerItems().empty());
    // The log's component lived in the old scene too, so it must not be called either.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Exception), 0u);
}

// A scene without a registered signal context: no signal reaches the dialog, yet the
// direct calls work, and a context registered later binds the dialog that waited for it.
TEST(CommonDialogWithoutContext, DirectCallsWorkAndALaterRegistrationBindsIt) {
    // Uses its own engine instead of DialogScene, whose SetUp would register the context before
    // the dialog is built.
    testing_support::TestEngine t{dialogtest::frameTime};
    t.engine.device().setScreenSize(540, 960);
    auto& layer = app::buildPopupLayer(t.scene());
    auto parts = app::buildCommonSettingsDialog(t.scene(), &layer);
    t.step();
    auto& d = *parts.dialog;
    EXPECT_EQ(d.CanvasGroup->alpha(), 0.0f);
    d.Show(true);
    // 20 frames are about 0.33 s, enough for the 0.25 s show to end.
    t.step(20);
    EXPECT_EQ(d.CanvasGroup->alpha(), 1.0f);
    d.Hide(false);
    EXPECT_EQ(d.CanvasGroup->alpha(), 0.0f);

    GlobalContext::RegisterSignals(std::make_unique<foundation::SignalContextCommon>());
    // Nothing here binds the dialog explicitly, so its answer to this request shows that the
    // registration did.
    GlobalContext::Invoke<foundation::RequestSettingsSignal>();
    EXPECT_TRUE(d.IsVisible());
}

}  // namespace
