/*
 * Checks the help dialog, which has no window of its own but shows and hides a page view and
 * reports when the help has ended. A help request opens the pages, and a resume closes them and
 * fires HelpStepsComplete if they were open. Pages and SignalLog write into the same log, so one
 * string shows the order of page calls and signals. That order depends on the order of binding,
 * which SetUp arranges.
 */
#include "app/screens/CommonHelpStepsDialog.h"

#include <gtest/gtest.h>

#include "app/screens/IHelpPages.h"
#include "tests/app/screens/CommonDialogTestSupport.h"

using app::CommonHelpStepsDialog;
using foundation::GlobalContext;

namespace {

// Instruction pages that note each call; they show and hide their own object as the
// instruction view does, without its fades.
class Pages : public engine::Component, public app::IHelpPages {
public:
    // Not owned; it must be set before the dialog makes its first call, as both methods write
    // through it unchecked.
    std::vector<std::string>* log = nullptr;

    void showInstructions() override {
        log->push_back("pages.show");
        sceneObject().setActive(true);
    }
    void hideInstructions() override {
        log->push_back("pages.hide");
        sceneObject().setActive(false);
    }
};

class CommonHelpStepsDialogTest : public dialogtest::DialogScene {
protected:
    void SetUp() override {
        // Comes first, because it creates the pop-up layer, the context and the log used below.
        DialogScene::SetUp();
        auto& object = t.scene().createRect("InstructionsView", popupLayer);
        pages = &object.addComponent<Pages>();
        pages->log = &log;
        help = &app::buildCommonHelpStepsDialog(*pages);
        // The log listens after the dialog, as a controller bound on its first frame does.
        GlobalContext::UnbindSignals(*heard);
        GlobalContext::BindSignals(*heard);
    }
    // Reads the object's own flag, so the state of its parents does not matter.
    bool pagesActive() { return pages->sceneObject().activeSelf(); }
    engine::CanvasGroup& group() { return *help->CanvasGroup; }

    Pages* pages = nullptr;
    CommonHelpStepsDialog* help = nullptr;
};

TEST_F(CommonHelpStepsDialogTest, OnCreationItIsBoundTransparentUntouchableAndInactive) {
    EXPECT_FALSE(pagesActive());
    EXPECT_EQ(group().alpha(), 0.0f);
    EXPECT_FALSE(group().interactable());
    EXPECT_FALSE(group().blocksRaycasts());
    EXPECT_FALSE(help->IsVisible());
    // The view came without a group, so the builder has added one to the view's object.
    EXPECT_EQ(help->CanvasGroup.get(), pages->getComponent<engine::CanvasGroup>());
    // One for the help request and one for the resume. No frame has run since the dialog was
    // built, so the binding cannot wait for one.
    EXPECT_EQ(GlobalContext::getSignalManager()->bindingsOf(*help).size(), 2u);
}

TEST_F(CommonHelpStepsDialogTest, AHelpRequestOpensThePagesAndAResumeClosesThemAndReportsTheEnd) {
    fire<foundation::RequestHelpStepsSignal>();
    EXPECT_EQ(dialogtest::joined(log), "pages.show RequestHelpSteps");
    EXPECT_TRUE(help->IsVisible());
    EXPECT_TRUE(pagesActive());
    // Opaque within the call, with no fade by the dialog.
    EXPECT_EQ(group().alpha(), 1.0f);
    EXPECT_TRUE(group().interactable());
    EXPECT_TRUE(group().blocksRaycasts());

    log.clear();
    fire<foundation::ResumeGameSignal>();
    // The report comes inside the resume's dispatch, so it reaches its listeners before the
    // resume reaches the ones bound after the dialog.
    EXPECT_EQ(dialogtest::joined(log), "pages.hide HelpStepsComplete Resume");
    EXPECT_FALSE(help->IsVisible());
    EXPECT_FALSE(group().interactable());
    EXPECT_FALSE(group().blocksRaycasts());
    EXPECT_EQ(group().alpha(), 1.0f);  // the pages fade themselves out

    log.clear();
    fire<foundation::ResumeGameSignal>();
    EXPECT_EQ(dialogtest::joined(log), "Resume");  // nothing shown, nothing reported
}

TEST_F(CommonHelpStepsDialogTest, AResumeWhileHiddenStillLeavesTheGroupUntouchable) {
    // Turned on by hand, since a hidden dialog has them off already and the test could not
    // otherwise see the resume clear them.
    group().setInteractable(true);
    group().setBlocksRaycasts(true);
    fire<foundation::ResumeGameSignal>();
    EXPECT_EQ(dialogtest::joined(log), "Resume");
    EXPECT_FALSE(group().interactable());
    EXPECT_FALSE(group().blocksRaycasts());
}

TEST_F(CommonHelpStepsDialogTest, WithoutPagesTheSignalsStillMoveItsState) {
    // With no view to call, the log below has no "pages." entries, yet the end of the help is
    // still reported because the dialog counted as visible.
    help->InstructionsView = nullptr;
    fire<foundation::RequestHelpStepsSignal>();
    EXPECT_TRUE(help->IsVisible());
    fire<foundation::ResumeGameSignal>();
    EXPECT_EQ(dialogtest::joined(log), "RequestHelpSteps HelpStepsComplete Resume");
    EXPECT_EQ(capture.count(engine::LogLevel::Exception), 0u);
}

TEST(CommonHelpStepsDialogWithoutContext, ItWaitsForTheContextAndSharesTheViewsGroup) {
    testing_support::TestEngine t{dialogtest::frameTime};
    std::vector<std::string> log;
    auto& object = t.scene().createRect("InstructionsView");
    // Added before the dialog is built, so the builder finds a group in place and has to use it
    // rather than add a second.
    auto& own = object.addComponent<engine::CanvasGroup>();
    auto& pages = object.addComponent<Pages>();
    pages.log = &log;
    auto& help = app::buildCommonHelpStepsDialog(pages);
    EXPECT_EQ(help.CanvasGroup.get(), &own);
    EXPECT_EQ(object.getComponents<engine::CanvasGroup>().size(), 1u);

    GlobalContext::RegisterSignals(std::make_unique<foundation::SignalContextCommon>());
    GlobalContext::Invoke<foundation::RequestHelpStepsSignal>();
    // No SignalLog is bound here, so the page call is the only entry. The test never steps the
    // engine, so registering the context is enough to bind the dialog.
    EXPECT_EQ(dialogtest::joined(log), "pages.show");
    EXPECT_TRUE(object.activeSelf());
}

}  // namespace
