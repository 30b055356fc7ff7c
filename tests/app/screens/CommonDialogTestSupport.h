/*
 * Provides the scene, the signal log and the checks that the dialog tests share. SetUp registers
 * the signals, builds the dialogs and the log in one batch, and then runs one frame, after which
 * the dialogs are hidden and ready. A test then fires signals or taps buttons, steps the engine by
 * fixed frames, and reads the result from the dialogs, from log and from scenePresses. The engine
 * lives in the fixture, so each test starts with a fresh scene, an empty log and a count of zero.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/CommonDialog.h"
#include "app/screens/CommonDialogTemplates.h"
#include "app/screens/CommonEndGameDialog.h"
#include "app/screens/CommonPauseGameDialog.h"
#include "app/screens/CommonSettingsDialog.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/ExitGameSignal.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/HelpStepsCompleteSignal.h"
#include "foundation/signals/IListenerObject.h"
#include "foundation/signals/NewGameSignal.h"
#include "foundation/signals/PauseGameSignal.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/signals/SignalContextCommon.h"
#include "foundation/signals/SubmitScoreSignal.h"
#include "tests/app/screens/ScreenTestSupport.h"

namespace dialogtest {

// A fixed frame length makes the motions countable: 0.25 s is exactly 15 frames.
inline constexpr float frameTime = 1.0f / 60.0f;

// Writes the name of every common signal it hears into a shared log, in the order heard.
class SignalLog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    // Not owned, and used without a null check, so it has to be set before the first signal
    // arrives.
    std::vector<std::string>* log = nullptr;

    void OnPause() { log->push_back("Pause"); }
    void OnResume() { log->push_back("Resume"); }
    void OnRequestEndGame() { log->push_back("RequestEndGame"); }
    void OnEndGame() { log->push_back("EndGame"); }
    void OnRequestSettings() { log->push_back("RequestSettings"); }
    void OnRequestHelpSteps() { log->push_back("RequestHelpSteps"); }
    void OnHelpStepsComplete() { log->push_back("HelpStepsComplete"); }

    const SimpleSignals::ListenerTable& GetListenerTable() const override {
        using namespace SimpleSignals;
        using namespace foundation;
        // Built on the first call and shared by all instances, which works because it holds member
        // function pointers and no object.
        static const ListenerTable table =
            ListenerTable()
                .method("OnPause", &SignalLog::OnPause,
                        {ListenTo::declare<PauseGameSignal>(ListenerType::Every)})
                .method("OnResume", &SignalLog::OnResume,
                        {ListenTo::declare<ResumeGameSignal>(ListenerType::Every)})
                .method("OnRequestEndGame", &SignalLog::OnRequestEndGame,
                        {ListenTo::declare<RequestEndGameSignal>(ListenerType::Every)})
                .method("OnEndGame", &SignalLog::OnEndGame,
                        {ListenTo::declare<EndGameSignal>(ListenerType::Every)})
                .method("OnRequestSettings", &SignalLog::OnRequestSettings,
                        {ListenTo::declare<RequestSettingsSignal>(ListenerType::Every)})
                .method("OnRequestHelpSteps", &SignalLog::OnRequestHelpSteps,
                        {ListenTo::declare<RequestHelpStepsSignal>(ListenerType::Every)})
                .method("OnHelpStepsComplete", &SignalLog::OnHelpStepsComplete,
                        {ListenTo::declare<HelpStepsCompleteSignal>(ListenerType::Every)});
        return table;
    }
};

inline std::string joined(const std::vector<std::string>& log) {
    std::string out;
    // The separator goes in front of every entry but the first, so Pause and Resume give "Pause
    // Resume" and an empty log gives an empty string.
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
}

// A game scene with the three signal-driven dialogs in its pop-up layer, the common signals
// registered, and a log of every signal fired. The dialogs are hidden by their first frame.
class DialogScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything is built, as the layout tests expect the dims to fill exactly this
        // size.
        t.engine.device().setScreenSize(540, 960);
        foundation::GlobalContext::RegisterSignals(std::make_unique<foundation::SignalContextCommon>());
        {
            engine::Scene::Batch batch(t.scene());
            // Takes scenePresses by reference; it counts the touches that get past the dialogs to
            // the scene below.
            auto scene = screentest::buildSceneUnderPopups(t.scene(), scenePresses);
            popupLayer = scene.popupLayer;
            endGame = app::buildCommonEndGameDialog(t.scene(), popupLayer);
            settings = app::buildCommonSettingsDialog(t.scene(), popupLayer);
            pause = app::buildCommonPauseGameDialog(t.scene(), popupLayer);
            heard = &t.create("signalLog").addComponent<SignalLog>();
            // Has to precede the binding, since a bound log writes through this pointer at the
            // next signal.
            heard->log = &log;
            foundation::GlobalContext::BindSignals(*heard);
        }
        // Runs after the batch has closed, and gives the dialogs the first frame on which they
        // hide.
        t.step();
    }

    // Static and without parameters, so that &fire<T> fits a plain function pointer in a table of
    // cases.
    template <class T>
    static void fire() {
        foundation::GlobalContext::Invoke<T>();
    }
    // Needs a dialog with a CanvasGroup; a test of one without a group has to read the panel
    // directly.
    static float alpha(const app::CommonDialog& d) { return d.CanvasGroup->alpha(); }
    static float panelScale(const app::CommonDialog& d) {
        // Reads x alone and takes the panel to be scaled evenly.
        return d.DialogTransform->transform().localScale().x;
    }
    static bool touchable(const app::CommonDialog& d) {
        // Both flags have to be on. During a fade they already hold their final values, so this
        // can be true while alpha is still low.
        return d.CanvasGroup->interactable() && d.CanvasGroup->blocksRaycasts();
    }
    // Shown or hidden in every respect, once its motion has ended.
    static void expectShown(const app::CommonDialog& d, bool shown, const std::string& why) {
        EXPECT_EQ(d.IsVisible(), shown) << why;
        EXPECT_EQ(d.CanvasGroup->interactable(), shown) << why;
        EXPECT_EQ(d.CanvasGroup->blocksRaycasts(), shown) << why;
        EXPECT_EQ(alpha(d), shown ? 1.0f : 0.0f) << why;
        EXPECT_EQ(panelScale(d), 1.0f) << why;
    }
    // Goes through the button's position on the screen instead of calling the button, so whatever
    // lies in front of it takes the touch.
    void tap(const engine::Button& button) { screentest::tap(t, screentest::centreOf(button.sceneObject())); }
    // Long enough for any show or hide to end.
    void settle() { t.step(20); }

    // Declared first and so destroyed last: the references in the dialog parts below are released
    // while the engine still exists.
    testing_support::TestEngine t{frameTime};
    engine::LogCapture capture;
    std::vector<std::string> log;
    // Points into the first scene, so it must not be used once a test has loaded another one.
    SignalLog* heard = nullptr;
    int scenePresses = 0;
    engine::SceneObject* popupLayer = nullptr;
    app::CommonDialogParts<app::CommonEndGameDialog> endGame;
    app::CommonSettingsDialogParts settings;
    app::CommonDialogParts<app::CommonPauseGameDialog> pause;
};

}  // namespace dialogtest
