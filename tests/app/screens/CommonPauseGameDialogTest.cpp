/*
 * Checks that a pause signal shows the dialog without a motion and that its button closes it by
 * firing the resume.
 */
#include "app/screens/CommonPauseGameDialog.h"

#include <gtest/gtest.h>

#include "tests/app/screens/CommonDialogTestSupport.h"

namespace {

class CommonPauseGameDialogTest : public dialogtest::DialogScene {};

TEST_F(CommonPauseGameDialogTest, APauseShowsItAtOnceAndItsResumeButtonClosesIt) {
    // A marker value: an animated show would start from 0.9 and overwrite it.
    pause.dialog->DialogTransform->transform().setLocalScale({0.95f, 0.95f, 0.95f});
    dialogtest::DialogScene::fire<foundation::PauseGameSignal>();
    EXPECT_TRUE(pause.dialog->IsVisible());
    EXPECT_EQ(alpha(*pause.dialog), 1.0f);
    EXPECT_EQ(panelScale(*pause.dialog), 0.95f);  // shown as it stands
    pause.dialog->DialogTransform->transform().setLocalScale(engine::Vec3::one());

    tap(*pause.buttons.at(0));
    EXPECT_EQ(dialogtest::joined(log), "Pause Resume");
    settle();
    expectShown(*pause.dialog, false, "resumed");
    // The dialog took the tap, so the scene below counted none.
    EXPECT_EQ(scenePresses, 0);
}

}  // namespace
