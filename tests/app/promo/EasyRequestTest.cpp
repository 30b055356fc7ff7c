#include "app/promo/EasyRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/base/Log.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/TestEngine.h"

namespace app {
namespace {

struct Poster : engine::Component {
    std::string outcome;
    long status = 0;
    bool ended = false;
    engine::Sequence post(std::string url, bool withError) {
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
        server.handle("POST", "/signup",
                      [this](const engine::test::HttpRequest& q, engine::test::HttpResponse& r) {
                          body = q.body;
                          r.status = 500;
                      });
        server.start();
    }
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

TEST_F(EasyRequestTest, AnHttpErrorStatusIsAnAnswerNotAFailure) {
    engine::LogCapture log;
    Poster& p = post(server.url("/signup"));
    EXPECT_EQ(p.outcome, "done");
    EXPECT_EQ(p.status, 500);
    EXPECT_EQ(body, "email=player");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(EasyRequestTest, NoAnswerIsLoggedAndReportedWhenAsked) {
    for (bool withError : {true, false}) {
        engine::LogCapture log;
        Poster& p = post(engine::test::LoopbackServer::refusedUrl("/signup"), withError);
        EXPECT_EQ(p.outcome, withError ? "error" : "") << withError;
        EXPECT_TRUE(log.contains("Got Error: ")) << withError;
    }
}

}  // namespace
}  // namespace app
