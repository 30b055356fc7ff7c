/*
 * Checks how the end-game dialog writes its score and how its two buttons close it through
 * signals. A tap fires a signal, which the log records and the dialog answers by hiding, unless
 * its own handling is switched off. In that state the direct calls still work and a controller
 * decides when it closes.
 */
#include "app/screens/CommonEndGameDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/app/screens/CommonDialogTestSupport.h"

using app::CommonEndGameDialog;

namespace {

class CommonEndGameDialogTest : public dialogtest::DialogScene {
protected:
    CommonEndGameDialog& dialog() { return *endGame.dialog; }
    const std::string& scoreText() { return dialog().ScoreValueLabel->text(); }
};

TEST_F(CommonEndGameDialogTest, TheScoreShowsRoundedHalvesToEvenWithSeparators) {
    EXPECT_EQ(scoreText(), "0");
    struct Case {
        float score;
        const char* shown;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4. The separators are
    // placed after rounding, so 999.6 turns into "1,000".
    const Case cases[] = {
        {1234.5f, "1,234"},
        {2.5f, "2"},
        {3.5f, "4"},
        {1234567.0f, "1,234,567"},
        {999.6f, "1,000"},
        {-1234.5f, "-1,234"},
        {0.4f, "0"},
        // Past the whole numbers a label can show, the largest one rather than garbage.
        {1e12f, "2,147,483,647"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) {
        // The label still holds the previous case's text, so the "0" for NaN must come from this
        // call, as the label read "2,147,483,647" before.
        dialog().setScore(c.score);
        EXPECT_EQ(scoreText(), c.shown) << c.score;
    }
}

TEST_F(CommonEndGameDialogTest, WithoutAScoreLabelSetScoreDoesNothing) {
    dialog().ScoreValueLabel = nullptr;
    dialog().setScore(12.0f);
    EXPECT_EQ(capture.count(engine::LogLevel::Exception), 0u);
}

TEST_F(CommonEndGameDialogTest, ItsButtonsResumeOrEndTheGameThroughTheSignals) {
    struct Case {
        int button;
        const char* heard;
    };
    const Case cases[] = {{0, "RequestEndGame Resume"}, {1, "RequestEndGame EndGame"}};
    for (const auto& c : cases) {
        log.clear();
        dialogtest::DialogScene::fire<foundation::RequestEndGameSignal>();
        // Lets the fade-in finish, so the tap meets a fully shown dialog. The second pass also
        // proves that a closed dialog opens again.
        settle();
        tap(*endGame.buttons.at(c.button));
        EXPECT_EQ(dialogtest::joined(log), c.heard);
        EXPECT_FALSE(dialog().IsVisible()) << c.heard;
        settle();
        expectShown(dialog(), false, c.heard);
    }
    // Both taps ended at the dialog and none fell through to the scene.
    EXPECT_EQ(scenePresses, 0);
}

TEST_F(CommonEndGameDialogTest, AControllerThatTookItOverShowsAndHidesItAlone) {
    dialog().disableSignals();
    dialog().setScore(88.0f);
    dialog().Show(true);
    settle();
    // Its End button still fires the signal, for the controller to act on; the dialog stays.
    tap(*endGame.buttons.at(1));
    EXPECT_EQ(dialogtest::joined(log), "EndGame");
    EXPECT_TRUE(dialog().IsVisible());
    EXPECT_EQ(scoreText(), "88");
    // Only the dialog's own answering comes back; it is still shown, and the next resume hides it.
    dialog().enableSignals();
    tap(*endGame.buttons.at(0));
    EXPECT_FALSE(dialog().IsVisible());
}

}  // namespace
