/*
 * Clicks buttons whose component names a signal and checks which signals come out. The path runs
 * from the click through the component's stored name to the global context, and from there to
 * listeners that append the signal's registered name to a shared list. Registration must come
 * before listening, and a frame must pass before clicking, because the component looks up its
 * button on the first frame.
 */
#include "foundation/signals/SignalButton.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "foundation/signals/EndGameSignal.h"
#include "foundation/signals/ExitGameSignal.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/HelpStepsCompleteSignal.h"
#include "foundation/signals/NewGameSignal.h"
#include "foundation/signals/PauseGameSignal.h"
#include "foundation/signals/RequestEndGameSignal.h"
#include "foundation/signals/RequestHelpStepsSignal.h"
#include "foundation/signals/RequestSettingsSignal.h"
#include "foundation/signals/ResumeGameSignal.h"
#include "foundation/signals/SubmitScoreSignal.h"
#include "foundation/signals/TandrelSignals.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "tests/foundation/signals/SignalTestSupport.h"

using namespace foundation;
using SimpleSignals::Listener;
using SimpleSignals::ListenerType;
using SimpleSignals::SignalRegistry;

namespace {

// Kept outside the fixture because the listeners are free functions with no object to reach it
// through. It therefore outlives each test and is cleared in the fixture's constructor.
std::vector<std::string> fired;

// One listener is generated per signal type, so the recorded name tells which signal was really
// dispatched, independent of the text set on the button.
template <class T>
void heard() {
    fired.push_back(SignalRegistry::nameOf<T>());
}

void heardCountdown(int) { fired.push_back("Tandrel.TimerCountdownSignal"); }

// Needs a registered context that contains T, since the manager and the signal are used without a
// null check. The listener type keeps it attached, so repeated clicks are all recorded.
template <class T>
void listen() {
    GlobalContext::getSignalManager()->GetSignal<T>()->AddListener(Listener::of(&heard<T>, "heard"),
                                                                   ListenerType::Every);
}

class SignalButtonTest : public ::testing::Test {
protected:
    SignalButtonTest() { fired.clear(); }

    // The returned component has not found its button yet; its pointer stays empty until the
    // caller steps the engine.
    SignalButton& signalButton(const std::string& invokeOnClick) {
        auto& o = t.create("button");
        o.addComponent<engine::Button>();
        auto& b = o.addComponent<SignalButton>();
        b.InvokeOnClick = invokeOnClick;
        return b;
    }
    void registerAndListen() {
        GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
        listen<PauseGameSignal>();
        listen<ResumeGameSignal>();
        listen<RequestEndGameSignal>();
        listen<EndGameSignal>();
        listen<SubmitScoreSignal>();
        listen<ExitGameSignal>();
        listen<NewGameSignal>();
        listen<RequestSettingsSignal>();
        listen<RequestHelpStepsSignal>();
        listen<HelpStepsCompleteSignal>();
        // Added separately because this signal carries an int, which the listener without
        // parameters cannot take.
        GlobalContext::getSignalManager()->GetSignal<Tandrel::TimerCountdownSignal>()->AddListener(
            Listener::of(&heardCountdown, "heardCountdown"), ListenerType::Every);
    }

    testing_support::TestEngine t;
    engine::LogCapture capture;
};

TEST_F(SignalButtonTest, AClickFiresTheSignalNamedExactly) {
    registerAndListen();
    struct Case {
        const char* invokeOnClick;
        const char* fired;
    };
    // The first nine rows are the names a button may fire. The rest do nothing: a wrong first
    // letter shows that case counts, and the help-complete and countdown signals are registered
    // and listened to, yet a button does not offer them.
    const Case cases[] = {
        {"PauseGameSignal", "PauseGameSignal"},
        {"ResumeGameSignal", "ResumeGameSignal"},
        {"RequestEndGameSignal", "RequestEndGameSignal"},
        {"EndGameSignal", "EndGameSignal"},
        {"SubmitScoreSignal", "SubmitScoreSignal"},
        {"ExitGameSignal", "ExitGameSignal"},
        {"NewGameSignal", "NewGameSignal"},
        {"RequestSettingsSignal", "RequestSettingsSignal"},
        {"RequestHelpStepsSignal", "RequestHelpStepsSignal"},
        {"resumeGameSignal", ""},
        {"HelpStepsCompleteSignal", ""},
        {"TimerCountdownSignal", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto& b = signalButton(c.invokeOnClick);
        t.step();  // the button is found on the first frame
        // Buttons of earlier rows remain in the scene, but only the current one is clicked, so the
        // list holds this row's signals alone.
        fired.clear();
        b.button->click();
        EXPECT_EQ(signaltest::joined(fired), c.fired) << c.invokeOnClick;
        b.button->click();
        // A second click must fire again, giving two entries; names that match nothing give none,
        // without an exception being logged.
        EXPECT_EQ(fired.size(), std::string(c.fired).empty() ? 0u : 2u) << c.invokeOnClick;
    }
    EXPECT_EQ(capture.count(engine::LogLevel::Exception), 0u);
}

TEST_F(SignalButtonTest, AClickBeforeRegistrationLogsTheApplicationError) {
    auto& b = signalButton("PauseGameSignal");
    t.step();
    b.button->click();
    // The error does not escape from the click, as it would from a direct call; it ends up in the
    // log as an exception entry.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Exception,
                                 "Attempted to invoke a signal with no SignalManager initialized"));
}

TEST_F(SignalButtonTest, TheButtonIsFoundOnTheFirstFrameAndAMissingOneIsReported) {
    registerAndListen();
    auto& b = signalButton("PauseGameSignal");
    EXPECT_FALSE(b.button);
    t.step();
    EXPECT_EQ(b.button.get(), b.getComponent<engine::Button>());

    auto& alone = t.create("no button").addComponent<SignalButton>();
    alone.InvokeOnClick = "PauseGameSignal";
    t.step();
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Error, "SignalButton on 'no button' has no Button on its object"));
    // The selectable names are present even on a component without a button, in the order of the
    // table used for clicking.
    EXPECT_EQ(alone.signalTypes.size(), 9u);
    EXPECT_EQ(alone.signalTypes.front(), "PauseGameSignal");
    EXPECT_EQ(alone.signalTypes.back(), "RequestHelpStepsSignal");
}

TEST_F(SignalButtonTest, AButtonWhoseSignalButtonIsGoneClicksSafely) {
    registerAndListen();
    auto& b = signalButton("PauseGameSignal");
    t.step();
    // The raw pointer is taken first because b refers to the component destroyed on the next line.
    // Only that component goes; the button itself lives on and can still be clicked.
    engine::Button* button = b.button.get();
    t.scene().destroyNow(b);
    button->click();
    EXPECT_TRUE(fired.empty());
}

}  // namespace
