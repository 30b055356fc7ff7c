/*
 * Checks the newsletter form and the sliding of the promotion panel. A sign-up reads the address
 * from the input field, reports a submit event, posts the form to the configured endpoint and
 * turns the answer's status into a second event and a coloured label. The fixture points the
 * settings at a local server whose status each test can change, and steps the scene until the
 * result is reported. The remaining tests cover which endpoints may receive an address, what must
 * stay out of logs and metrics, and the timing of slides and fades.
 */
#include "app/promo/PromoFullPagePanel.h"

#include <gtest/gtest.h>

#include "PromoTestSupport.h"
#include "app/promo/PromoTemplates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace app::test {
namespace {

constexpr const char* typedAddress = "ann+promo@example.org";

class PromoFullPagePanelTest : public PromoFixture {
protected:
    void SetUp() override {
        // Runs first because the lines below use the settings and the scene that the base fixture
        // provides.
        PromoFixture::SetUp();
        settings.newsletterEndpoint = signup.url();
        signup.status = 201;
        settings.mailingListId = "list-7";
        platform::ServiceSettings::install(settings);
        auto& screen = t.scene().createRect("screen");
        parts = buildPromoPanel(t.scene(), screen, screen);
        t.step();
    }

    PromoFullPagePanel& panel() { return *parts.panel; }
    engine::TextLabel& answer() { return *panel().emailResponseLabel; }
    // Sends one sign-up and steps until its result is reported. The scan starts at the events
    // recorded before the call, so the result of an earlier sign-up cannot end the wait.
    // "newsletter Submit" is passed over because it marks the sending, not the answer. A timeout
    // leaves this helper with a failure but does not stop the calling test.
    void signUp() {
        const size_t before = metrics->events().size();
        panel().emailInputField->setText(typedAddress);
        panel().signupForNewsletter();
        ASSERT_TRUE(engine::test::stepUntil(t, [&] {
            for (size_t i = before; i < metrics->events().size(); ++i)
                if (metrics->events()[i].name != "newsletter Submit") return true;
            return false;
        }));
    }

    SignupServer signup;
    PromoPanelParts parts;
};

TEST_F(PromoFullPagePanelTest, TheFormCarriesItsFieldsInOrderEncodedAsABrowserWould) {
    signUp();
    // The plus sign in the address becomes %2B and the at sign %40. A bare plus would be read as a
    // space in a form body.
    EXPECT_EQ(signup.received(),
              "email_address=ann%2Bpromo%40example.org&referrer=xpromo_pulldown&email_list=list-7"
              "&app_title=Klondike");
    // Each space becomes "+", "&" becomes "%26" and "=" becomes "%3D", so typed text cannot start
    // a new field. The 38 characters compared reach just past the address to the first letter of
    // the next value.
    EXPECT_EQ(PromoFullPagePanel::signupForm(" a b&c=d ").encoded().substr(0, 38),
              "email_address=+a+b%26c%3Dd+&referrer=x")
        << "sent as typed, not trimmed";
}

TEST_F(PromoFullPagePanelTest, EachAnswerIsReportedAndShownByItsStatus) {
    struct Case {
        int status;
        const char* event;
        const char* text;
        bool good;
    };
    // 201 counts as success and 404 as a bad address. The other two share one outcome: a redirect
    // such as 302 is reported as a failure just like 500.
    for (const Case& c :
         std::vector<Case>{{201, "newsletter Success", "Thank you!", true},
                           {404, "newsletter Fail Email", "Please enter a valid email address", false},
                           {500, "newsletter Fail Other", "Whoops! Please try again later", false},
                           {302, "newsletter Fail Other", "Whoops! Please try again later", false}}) {
        signup.status = c.status;
        const size_t before = metrics->events().size();
        signUp();
        std::vector<std::string> events;
        for (size_t i = before; i < metrics->events().size(); ++i)
            events.push_back(metrics->events()[i].name);
        EXPECT_EQ(events, (std::vector<std::string>{"newsletter Submit", c.event})) << c.status;
        EXPECT_EQ(answer().text(), c.text) << c.status;
        EXPECT_EQ(answer().color(), c.good ? panel().emailColorGood : panel().emailColorError) << c.status;
    }
    // One trigger for each of the four sign-ups, whatever the answer was.
    EXPECT_EQ(panel().newsletter->getComponent<engine::Animator>()->triggerHistory(),
              std::vector<std::string>(4, "Send"));
}

TEST_F(PromoFullPagePanelTest, AThanksFadesAfterFiveSecondsButAnErrorStays) {
    signUp();
    // Taken once the result has been reported, so the text has been up at least since this moment.
    // It is still opaque 4.9 seconds later and gone by 5.7, which leaves the fade at most about
    // 0.7 seconds past the fifth.
    const float shownAt = t.engine.clock().time();
    while (t.engine.clock().time() < shownAt + 4.9f) t.step();
    EXPECT_EQ(answer().text(), "Thank you!");
    EXPECT_EQ(answer().color().a, 1.0f);
    while (t.engine.clock().time() < shownAt + 5.7f) t.step();
    EXPECT_EQ(answer().text(), "");
    // The fade lowers the label's alpha, so the full colour has to come back once the text is
    // cleared; otherwise the next message would be invisible.
    EXPECT_EQ(answer().color(), panel().emailColorGood);

    signUp();
    signup.status = 404;
    signUp();  // arrives while the thanks would still be up: the fade must not clear it
    // 420 steps, which is seven seconds at sixty steps a second and so past the moment the earlier
    // thanks would have faded.
    for (int i = 0; i < 60 * 7; ++i) t.step();
    EXPECT_EQ(answer().text(), "Please enter a valid email address");
}

TEST_F(PromoFullPagePanelTest, NoAnswerIsLoggedAndReportedAndTheAddressIsNeverLoggedOrSent) {
    // The connection is refused, so there is no status to judge and the result is "newsletter Fail
    // Web".
    settings.newsletterEndpoint = engine::test::LoopbackServer::refusedUrl("/emailsignup");
    platform::ServiceSettings::install(settings);
    answer().setText("before");
    signUp();
    EXPECT_EQ(metrics->eventNames().back(), "newsletter Fail Web");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The http form request failed"));
    EXPECT_EQ(answer().text(), "before") << "the player sees no message";
    // Looks for the address as typed and as encoded in the form. The domain reads the same in
    // both, so it also catches an address with only its first part removed.
    for (const char* form : {"ann+promo", "ann%2Bpromo", "example.org"}) {
        for (const auto& entry : log.entries())
            EXPECT_EQ(entry.text.find(form), std::string::npos) << entry.text;
        for (const auto& e : metrics->events())
            EXPECT_EQ(describe(e).find(form), std::string::npos) << describe(e);
    }
}

TEST_F(PromoFullPagePanelTest, TheAddressGoesOnlyToAnHttpsEndpointOrPlainHttpOnThisMachine) {
    struct Case {
        const char* endpoint;
        bool allowed;
    };
    // The host is compared as a whole, not by its beginning: "127.0.0.1.example.org" and
    // "localhost.example.org" are refused over plain http. The scheme may be in capitals, a user
    // name and password rule out even https, and an address without a host is refused.
    for (const Case& c : std::vector<Case>{{"https://news.example.org/emailsignup", true},
                                           {"HTTPS://news.example.org/emailsignup", true},
                                           {"http://127.0.0.1:8080/emailsignup", true},
                                           {"http://localhost/emailsignup", true},
                                           {"http://[::1]:99/emailsignup", true},
                                           {"http://news.example.org/emailsignup", false},
                                           {"http://127.0.0.1.example.org/emailsignup", false},
                                           {"http://localhost.example.org/emailsignup", false},
                                           {"https://user:pw@news.example.org/emailsignup", false},
                                           {"ftp://news.example.org/emailsignup", false},
                                           {"file:///tmp/emailsignup", false},
                                           {"http://?q=1", false},
                                           {"https://#top", false},
                                           {"", false}}) {
        EXPECT_EQ(!PromoFullPagePanel::endpointRefusal(c.endpoint).has_value(), c.allowed) << c.endpoint;
    }
    settings.newsletterEndpoint = "http://news.example.org/emailsignup";
    platform::ServiceSettings::install(settings);
    panel().emailInputField->setText(typedAddress);
    panel().signupForNewsletter();
    // A refused endpoint fails within signupForNewsletter itself, so the failure is recorded
    // before the submit event, the reverse of the order when a server answers.
    EXPECT_EQ(metrics->eventNames().back(), "newsletter Submit");
    EXPECT_EQ(metrics->eventNames().end()[-2], "newsletter Fail Web");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The http form request failed: nothing sent"));
    t.step(5);
    EXPECT_EQ(signup.received(), "") << "nothing reached any server";
}

TEST_F(PromoFullPagePanelTest, TheFirstToggleReportsAndSlidesInTheSecondSlidesOutQuietly) {
    engine::SceneObject& main = *panel().mainPanel;
    engine::SceneObject& background = *panel().background;
    // The panel starts in its out position, so this is also where the second toggle has to bring
    // it back.
    const engine::Vec3 rest = main.transform().position();
    EXPECT_FALSE(background.activeSelf());
    panel().togglePanel();
    EXPECT_EQ(metrics->eventNames().back(), "view PromoPanel");
    EXPECT_TRUE(background.activeSelf());
    t.step(40);
    EXPECT_EQ(main.transform().position(), panel().posIn());
    EXPECT_EQ(panel().posOut(), rest);
    EXPECT_NEAR(background.getComponent<engine::CanvasGroup>()->alpha(), 1.0f, 1e-5f);

    // Counted after the slide in, so that any event sent by closing the panel would show up as a
    // difference.
    const size_t events = metrics->events().size();
    panel().togglePanel();
    t.step(40);
    EXPECT_EQ(metrics->events().size(), events);
    EXPECT_EQ(main.transform().position(), rest);
    // The background is switched off once the panel is out, not merely faded to transparent.
    EXPECT_FALSE(background.activeSelf());
}

TEST_F(PromoFullPagePanelTest, AFadeLongerThanTheSlideOutStartsAtOnce) {
    // With the fade longer than the slide there is no time left to wait before it begins, so the
    // alpha must already have dropped after three steps.
    panel().moveOutFadeTime = 0.8f;
    panel().togglePanel();
    t.step(40);
    panel().togglePanel();
    t.step(3);
    EXPECT_LT(panel().background->getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

}  // namespace
}  // namespace app::test
