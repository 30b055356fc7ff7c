/*
 * Checks how requests report their outcome through callbacks, and where the line between an answer
 * and a failure lies. A small component starts each request as a sequence, its callbacks note what
 * they were given, and the fixture steps the engine until the sequence has ended. postTo and
 * getImageFrom take a full address and so can reach the plain-http loopback server; Post and
 * GetImage build an https address from the model, which the tests point at a port that refuses
 * connections. A form post treats an HTTP error status as an answer, while an image request treats
 * it as an error.
 */
#include "app/promo/EasyRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/promo/NetworkModel.h"
#include "engine/base/Log.h"
#include "platform/os/ServiceSettings.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/TestEngine.h"

namespace app {
namespace {

// An empty `outcome` means that neither callback was called, which is the expected result when a
// request fails and no error callback was given.
struct Poster : engine::Component {
    std::string outcome;
    long status = 0;
    bool ended = false;
    engine::Sequence post(std::string url, bool withError) {
        // The form is a local of the coroutine, so it stays alive in the coroutine's frame while
        // the request is awaited.
        engine::WebForm form;
        form.add("email", "player");
        co_await EasyRequest::PostHttp(
            url, form,
            [this](const engine::WebRequest& r) {
                outcome = "done";
                status = r.responseCode();
            },
            withError ? EasyRequest::Callback([this](const engine::WebRequest&) { outcome = "error"; })
                      : EasyRequest::Callback());
        ended = true;
    }
};

class EasyRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers with status 500 on purpose and keeps the request body, so a test can see both
        // that the form arrived and how an error status is reported.
        server.handle("POST", "/signup",
                      [this](const engine::test::HttpRequest& q, engine::test::HttpResponse& r) {
                          body = q.body;
                          r.status = 500;
                      });
        server.start();
    }
    // Returns once the sequence is over, so the caller can read the result at once. The component
    // belongs to the engine `e`, which keeps the reference valid for the rest of the test.
    Poster& post(const std::string& url, bool withError = true) {
        auto& poster = e.create("poster").addComponent<Poster>();
        poster.startSequence(poster.post(url, withError));
        EXPECT_TRUE(engine::test::stepUntil(e, [&] { return poster.ended; }));
        return poster;
    }
    testing_support::TestEngine e;
    engine::test::LoopbackServer server;
    std::string body;
};

// The server did reply, so the done callback runs and can read the 500 from the request. Nothing
// is logged, because the log is for requests that got no reply.
TEST_F(EasyRequestTest, AnHttpErrorStatusIsAnAnswerNotAFailure) {
    engine::LogCapture log;
    Poster& p = post(server.url("/signup"));
    EXPECT_EQ(p.outcome, "done");
    EXPECT_EQ(p.status, 500);
    EXPECT_EQ(body, "email=player");
    EXPECT_TRUE(log.entries().empty());
}

// The log entry does not depend on the callback: without one, the outcome stays empty but "Got
// Error: " is still written.
TEST_F(EasyRequestTest, NoAnswerIsLoggedAndReportedWhenAsked) {
    for (bool withError : {true, false}) {
        engine::LogCapture log;
        Poster& p = post(engine::test::LoopbackServer::refusedUrl("/signup"), withError);
        EXPECT_EQ(p.outcome, withError ? "error" : "") << withError;
        EXPECT_TRUE(log.contains("Got Error: ")) << withError;
    }
}

// The host and port of a loopback address ("http://127.0.0.1:5000/x" gives "127.0.0.1:5000").
std::string hostOf(const std::string& url) {
    const size_t start = url.find("//") + 2;
    return url.substr(start, url.find('/', start) - start);
}

// Records what the JSON and image forms hand their callbacks.
struct Caller : engine::Component {
    std::string outcome;
    // Empty both before the callback has run and when the answer was no dictionary; `outcome`
    // tells the two apart.
    std::optional<nlohmann::json> dictionary;
    std::string bytes, error, name;
    bool ended = false;

    // The callbacks made here and below hold `this`, so the component must outlive the request. It
    // does, as the engine owns it until the fixture is destroyed.
    EasyRequest::JsonCallback onJson() {
        return [this](const std::optional<nlohmann::json>& d) {
            outcome = "done";
            dictionary = d;
        };
    }
    EasyRequest::Callback onRequestError() {
        return [this](const engine::WebRequest& r) {
            outcome = "error";
            error = r.error();
        };
    }
    EasyRequest::ImageCallback onImage() {
        return [this](const engine::WebRequest& r, const std::string& n) {
            outcome = "done";
            bytes = r.bytes();
            name = n;
        };
    }
    EasyRequest::ImageErrorCallback onImageError() {
        return [this](const std::string& e, const std::string& n) {
            outcome = "error";
            error = e;
            name = n;
        };
    }
    // Wraps a request of whatever kind, so one flag shows the end for posts and images alike. The
    // request is moved on because this coroutine takes it over.
    engine::Sequence run(engine::Sequence request) {
        co_await std::move(request);
        ended = true;
    }
};

class EasyRequestApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are process-wide, so the earlier ones are kept here and put back in
        // TearDown; otherwise later tests would talk to the refusing port.
        previous_ = platform::ServiceSettings::current();
        server.handle("POST", "/v1/login",
                      [this](const engine::test::HttpRequest& q, engine::test::HttpResponse& r) {
                          body = q.body;
                          r.status = status;
                          r.body = answer;
                      });
        server.handle("GET", "/topics/a.png",
                      [](const engine::test::HttpRequest&, engine::test::HttpResponse& r) {
                          r.body = "picture bytes";
                      });
        server.start();
        // Nothing listens there: the https addresses of the model end in a network error at once.
        const std::string refused = hostOf(engine::test::LoopbackServer::refusedUrl("/"));
        platform::ServiceSettings settings;
        settings.apiHost = refused;
        settings.imageHost = refused;
        settings.websiteHost = refused;
        platform::ServiceSettings::install(settings);
        // NetworkModel is a singleton that outlives the test, so the same server is selected
        // before and after it.
        NetworkModel::Instance().selectServer(true);
    }
    void TearDown() override {
        platform::ServiceSettings::install(previous_);
        NetworkModel::Instance().selectServer(true);
    }
    Caller& newCaller() { return e.create("caller").addComponent<Caller>(); }
    // Starts the wrapped request on the caller and steps until it ends, so the caller's fields
    // hold the final result on return.
    void run(Caller& caller, engine::Sequence request) {
        caller.startSequence(caller.run(std::move(request)));
        EXPECT_TRUE(engine::test::stepUntil(e, [&] { return caller.ended; }));
    }
    engine::WebForm form() const {
        engine::WebForm f;
        f.add("user", "ann");
        return f;
    }

    testing_support::TestEngine e;
    engine::test::LoopbackServer server;
    // The handler reads `answer` and `status` at the time of the request, so a case sets them
    // before it posts; `body` is what the server last received.
    std::string body, answer;
    int status = 200;

private:
    platform::ServiceSettings previous_;
};

// The address is logged before the request is made, so it is there even though the connection is
// refused. The same error text goes to the callback and to the log.
TEST_F(EasyRequestApiTest, PostGoesToTheApiOverHttpsAndReportsANetworkError) {
    engine::LogCapture log;
    Caller& caller = newCaller();
    run(caller, EasyRequest::Post("login", form(), caller.onJson(), caller.onRequestError()));
    EXPECT_EQ(caller.outcome, "error");
    EXPECT_FALSE(caller.error.empty());
    EXPECT_TRUE(log.contains("About to post to: " + NetworkModel::Instance().getEndpoint("login", false)));
    EXPECT_TRUE(log.contains("About to post to: https://"));
    EXPECT_TRUE(log.contains("Got Error: " + caller.error));
}

// Only a JSON object is handed on as a dictionary. An array or a string is valid JSON but gives
// nothing, as do broken text and the empty body of a 204. In each of these cases the done callback
// still runs and no error is logged; the 500 with an object shows that the status does not matter
// either.
TEST_F(EasyRequestApiTest, ThePostsAnswerReachesOnDoneAsADictionaryOrAsNothing) {
    struct Case {
        int status;
        std::string answer;
        std::optional<nlohmann::json> expected;
    };
    const Case cases[] = {
        {200, R"({"token": "t1", "n": 2})", nlohmann::json{{"token", "t1"}, {"n", 2}}},
        {500, R"({"message": "down"})", nlohmann::json{{"message", "down"}}},
        {200, "[1, 2]", std::nullopt},
        {200, "\"text\"", std::nullopt},
        {200, "{not json", std::nullopt},
        {204, "", std::nullopt},
    };
    for (const auto& c : cases) {
        status = c.status;
        answer = c.answer;
        // A new capture for each case keeps the entries of the case before out of the checks
        // below.
        engine::LogCapture log;
        Caller& caller = newCaller();
        run(caller,
            EasyRequest::postTo(server.url("/v1/login"), form(), caller.onJson(), caller.onRequestError()));
        EXPECT_EQ(caller.outcome, "done") << c.answer;
        EXPECT_EQ(caller.dictionary, c.expected) << c.answer;
        EXPECT_EQ(body, "user=ann");
        EXPECT_TRUE(log.contains("About to post to: " + server.url("/v1/login")));
        EXPECT_FALSE(log.contains("Got Error: ")) << c.answer;
    }
}

// The second path has no handler, so the server replies 404, and here that goes to the error
// callback as "HTTP 404". The name passed in differs from the path in the address, which shows
// that callbacks receive the caller's name and not one taken from the address.
TEST_F(EasyRequestApiTest, AnImageArrivesWithItsNameAndAnyErrorStatusIsAnError) {
    struct Case {
        std::string path, outcome, bytes, error;
    };
    const Case cases[] = {
        {"/topics/a.png", "done", "picture bytes", ""},
        {"/topics/missing.png", "error", "", "HTTP 404"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        Caller& caller = newCaller();
        run(caller, EasyRequest::getImageFrom(server.url(c.path), "topics/x", caller.onImage(),
                                              caller.onImageError()));
        EXPECT_EQ(caller.outcome, c.outcome) << c.path;
        EXPECT_EQ(caller.bytes, c.bytes) << c.path;
        EXPECT_EQ(caller.error, c.error) << c.path;
        EXPECT_EQ(caller.name, "topics/x") << c.path;
        // When no error is expected, the text searched for is just "Got Error: ", so this line
        // also checks that a successful image logs no error at all.
        EXPECT_EQ(log.contains("Got Error: " + c.error), !c.error.empty()) << c.path;
    }
}

// Unlike getImageFrom, this takes one name that serves both for the address and for the callback,
// so the error reports "topics/a.png" itself.
TEST_F(EasyRequestApiTest, GetImageAsksTheImageHostOverHttpsAndReportsItsFailure) {
    engine::LogCapture log;
    Caller& caller = newCaller();
    run(caller, EasyRequest::GetImage("topics/a.png", caller.onImage(), caller.onImageError()));
    EXPECT_EQ(caller.outcome, "error");
    EXPECT_EQ(caller.name, "topics/a.png");
    EXPECT_FALSE(caller.error.empty());
    EXPECT_TRUE(log.contains("Got Error: " + caller.error));
}

}  // namespace
}  // namespace app
