/*
 * Runs web requests against a server on the same machine and checks what the caller sees of
 * status, body, errors, timeouts and cancelling. A test sends a request and then steps engine
 * frames until it is done, because answers are handed over only inside a frame. Results are read
 * in three ways: from the request itself, in a callback tied to an owner component, or after a
 * co_await in a component's sequence. Server handlers and test bodies signal each other through
 * the fixture's atomic flags.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/net/WebRequests.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/TestEngine.h"

using namespace std::chrono_literals;

namespace engine {
namespace {

struct Owner : Component {};

// Posts with `co_await request.send()` and records what it saw when the request was done.
struct Poster : Component {
    // Empty until the request is done, so tests also use it as the signal to stop stepping.
    std::optional<long> status;
    bool networkError = false;
    int64_t frameDone = -1;

    // Both parameters are taken by value because the coroutine outlives the call: callers pass
    // temporaries, and references to them would dangle once the sequence is suspended.
    Sequence post(std::string url, WebForm form) {
        WebRequest request = WebRequest::post(std::move(url), form);
        request.setTimeouts(1s, 2s);
        co_await request.send();
        status = request.responseCode();
        networkError = request.isNetworkError();
        frameDone = Engine::current().clock().frameCount();
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures status by value, since it is called long after the loop variable is
        // gone.
        for (int status : {200, 201, 404, 500})
            server.handle("GET", "/status/" + std::to_string(status),
                          [status](const test::HttpRequest&, test::HttpResponse& res) {
                              res.status = status;
                              res.body = "body " + std::to_string(status);
                          });
        server.handle("POST", "/form", [this](const test::HttpRequest& req, test::HttpResponse& res) {
            receivedBody = req.body;
            receivedType = req.header("content-type");
            res.body = "ok";
        });
        // Answers nothing until the test lets it go (or 5 s pass).
        server.handle("GET", "/slow", [this](const test::HttpRequest&, test::HttpResponse& res) {
            for (int i = 0; i < 500 && !release && !server.stopping(); ++i) std::this_thread::sleep_for(10ms);
            res.body = "late";
        });
        // Streams a byte every 10 ms, so it notices the moment the client goes away.
        server.handle("GET", "/stream", [this](const test::HttpRequest&, test::HttpResponse& res) {
            res.stream = [this](const std::function<bool(std::string_view)>& write) {
                ++chunks;
                // A failed write is how the handler learns that the client has dropped the
                // connection; clientGone passes that on to the test.
                if (!write("x")) {
                    clientGone = true;
                    return false;
                }
                std::this_thread::sleep_for(10ms);
                return !release.load();
            };
        });
        server.handle("GET", "/redirect-to-file", [](const test::HttpRequest&, test::HttpResponse& res) {
            // The request starts at a web address and is pointed at a local file only by the
            // answer, so a check of the first address alone would not catch it.
            res.status = 302;
            res.headers.push_back({"Location", "file:///etc/passwd"});
        });
        server.handle("GET", "/big", [](const test::HttpRequest&, test::HttpResponse& res) {
            res.body = std::string(1000, 'b');
        });
        server.start();
    }
    void TearDown() override {
        // Set before stop() so that a handler still looping in /slow or /stream leaves at its next
        // 10 ms check instead of holding up the shutdown.
        release = true;
        server.stop();
    }

    // The second timeout limits the whole request. Tests that need a longer transfer call
    // setTimeouts again before sending.
    WebRequest get(const std::string& path) {
        WebRequest r = WebRequest::get(server.url(path));
        r.setTimeouts(1s, 2s);
        return r;
    }

    testing_support::TestEngine e;
    // Handlers capture this and use the members below, which are destroyed before the server
    // because members go in reverse order. TearDown therefore has to stop the server first.
    test::LoopbackServer server;
    std::atomic<bool> release{false};
    std::atomic<bool> clientGone{false};
    std::atomic<int> chunks{0};
    // Not atomic: the handler fills them before its answer goes out, and the test reads them only
    // after the poster has a status.
    std::string receivedBody, receivedType;
};

TEST_F(WebRequestTest, ReportsStatusBodyAndErrorFlags) {
    struct Case {
        int status;
        bool httpError;
        const char* error;
    };
    const Case cases[] = {
        {200, false, ""}, {201, false, ""}, {404, true, "HTTP 404"}, {500, true, "HTTP 500"}};
    // An HTTP error is still an answer: for 404 the network flag stays false, the error reads
    // "HTTP 404" and the body is kept. The two flags are never both set here.
    for (const auto& c : cases) {
        WebRequest r = get("/status/" + std::to_string(c.status));
        r.send();
        ASSERT_TRUE(test::stepUntil(e, [&] { return r.isDone(); })) << c.status;
        EXPECT_EQ(r.responseCode(), c.status);
        EXPECT_FALSE(r.isNetworkError()) << c.status;
        EXPECT_EQ(r.isHttpError(), c.httpError) << c.status;
        EXPECT_EQ(r.error(), c.error) << c.status;
        EXPECT_EQ(r.bytes(), "body " + std::to_string(c.status));
    }
}

TEST_F(WebRequestTest, RefusedConnectionIsANetworkError) {
    WebRequest r = WebRequest::get(test::LoopbackServer::refusedUrl("/x"));
    r.setTimeouts(1s, 2s);
    r.send();
    ASSERT_TRUE(test::stepUntil(e, [&] { return r.isDone(); }));
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_FALSE(r.isHttpError());
    // No answer came, so there is no status to report and the code stays 0; the error text is what
    // tells the caller why.
    EXPECT_EQ(r.responseCode(), 0);
    EXPECT_FALSE(r.error().empty());
}

TEST_F(WebRequestTest, SlowServerHitsTheTotalTimeout) {
    WebRequest r = WebRequest::get(server.url("/slow"));
    // The handler holds its answer for up to 5 s, so being done within 2.5 s shows that the 300 ms
    // limit ended the request and not the late answer.
    r.setTimeouts(1s, 300ms);
    const auto start = std::chrono::steady_clock::now();
    r.send();
    ASSERT_TRUE(test::stepUntil(
        e, [&] { return r.isDone(); }, 3000ms));
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_NE(r.error().find("timed out"), std::string::npos) << r.error();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST_F(WebRequestTest, FormArrivesEncodedInOrderAndDecodesBack) {
    WebForm form;
    // The value holds the very characters that separate fields and stand for spaces. Left
    // unescaped, "&" would start a new field and "+" would come back as a space.
    form.add("email_address", "a+b&c=d e@example.com");
    form.add("referrer", "pull down");
    form.add("app_title", "Solitaire Überraschung – 日本");
    Poster& poster = e.create("poster").addComponent<Poster>();
    poster.startSequence(poster.post(server.url("/form"), form));
    ASSERT_TRUE(test::stepUntil(e, [&] { return poster.status.has_value(); }));
    EXPECT_EQ(*poster.status, 200);
    // Compares the raw body first, which fixes the order and the escapes, and then decodes it with
    // the server's own helper, so an encoding that is merely consistent with itself does not pass.
    EXPECT_EQ(receivedBody, form.encoded());
    EXPECT_EQ(receivedType, "application/x-www-form-urlencoded");
    auto fields = test::LoopbackServer::decodeForm(receivedBody);
    EXPECT_EQ(fields["email_address"], "a+b&c=d e@example.com");
    EXPECT_EQ(fields["referrer"], "pull down");
    EXPECT_EQ(fields["app_title"], "Solitaire Überraschung – 日本");
}

TEST_F(WebRequestTest, CallbackRunsOnTheMainThreadInALaterFrame) {
    Owner& owner = e.create("owner").addComponent<Owner>();
    const int64_t sentFrame = e.frame();
    std::optional<std::thread::id> thread;
    int64_t frame = -1;
    long status = 0;
    WebRequest::send(get("/status/201"), &owner, [&](const WebRequest& r) {
        thread = std::this_thread::get_id();
        frame = e.frame();
        status = r.responseCode();
    });
    // However fast the answer, nothing is handed over outside a frame.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(thread.has_value());
    ASSERT_TRUE(test::stepUntil(e, [&] { return thread.has_value(); }));
    // The callback runs on the thread that steps the frames, so it may touch engine objects
    // without locking.
    EXPECT_EQ(*thread, std::this_thread::get_id());
    EXPECT_GT(frame, sentFrame);
    EXPECT_EQ(status, 201);
    EXPECT_EQ(WebRequests::inFlight(), 0u);
}

TEST_F(WebRequestTest, DestroyedOwnerCancelsTheTransferAndSkipsTheCallback) {
    SceneObject& object = e.create("owner");
    Owner& owner = object.addComponent<Owner>();
    bool called = false;
    WebRequest stream = get("/stream");
    // Replaces the 2 s total limit set by get(). With 10 s the transfer cannot time out during the
    // 2 s wait below, so a vanished client can only mean that it was cancelled.
    stream.setTimeouts(1s, 10s);
    WebRequest::send(std::move(stream), &owner, [&](const WebRequest&) { called = true; });
    // Waits for a few chunks so that the owner is destroyed while data is really flowing, not
    // before the connection is made.
    ASSERT_TRUE(test::stepUntil(e, [&] { return chunks > 2; }));
    e.scene().destroy(object);
    ASSERT_TRUE(test::stepUntil(
        e, [&] { return clientGone.load(); }, 2000ms))
        << "transfer still running";
    // Gives a callback that was wrongly left queued three frames in which to show itself.
    e.step(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(WebRequests::inFlight(), 0u);
}

TEST_F(WebRequestTest, SequenceOwnerDestroyedMidRequestCancelsIt) {
    SceneObject& object = e.create("poster");
    struct Streamer : Component {
        bool resumed = false;
        Sequence run(std::string url) {
            // The request is a local of the coroutine, so it lives as long as the suspended
            // sequence and has no callback owner of its own.
            WebRequest r = WebRequest::get(std::move(url));
            r.setTimeouts(1s, 10s);
            co_await r.send();
            resumed = true;
        }
    };
    Streamer& streamer = object.addComponent<Streamer>();
    streamer.startSequence(streamer.run(server.url("/stream")));
    ASSERT_TRUE(test::stepUntil(e, [&] { return chunks > 2; }));
    // Taken while the component is alive; it must read as empty once the object has been
    // destroyed.
    Ref<Streamer> ref = &streamer;
    e.scene().destroy(object);
    EXPECT_TRUE(test::stepUntil(
        e, [&] { return clientGone.load(); }, 2000ms));
    EXPECT_FALSE(ref);
}

TEST_F(WebRequestTest, SequenceResumesTheFrameTheAnswerIsHandedOver) {
    Poster& poster = e.create("poster").addComponent<Poster>();
    const int64_t sent = e.frame();
    poster.startSequence(poster.post(server.url("/form"), WebForm{}));
    ASSERT_TRUE(test::stepUntil(e, [&] { return poster.status.has_value(); }));
    EXPECT_GT(poster.frameDone, sent);
    EXPECT_EQ(*poster.status, 200);
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
    // Other schemes, an address without a scheme, and a web address that redirects to a file.
    // Refusal does not throw: the request ends as a network error with an empty body.
    const std::string addresses[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                     "/relative", server.url("/redirect-to-file")};
    for (const auto& address : addresses) {
        WebRequest r = WebRequest::get(address);
        r.setTimeouts(1s, 2s);
        r.send();
        ASSERT_TRUE(test::stepUntil(e, [&] { return r.isDone(); })) << address;
        EXPECT_TRUE(r.isNetworkError()) << address;
        EXPECT_TRUE(r.bytes().empty()) << address;
    }
}

TEST_F(WebRequestTest, AnswerOverTheSizeLimitFails) {
    WebRequest r = get("/big");
    // The answer is 1000 bytes against a limit of 100. The caller gets no bytes at all, not the
    // first 100, so a cut answer cannot be mistaken for a whole one.
    r.setMaxResponseBytes(100);
    r.send();
    ASSERT_TRUE(test::stepUntil(e, [&] { return r.isDone(); }));
    EXPECT_TRUE(r.isNetworkError());
    EXPECT_TRUE(r.bytes().empty());
}

TEST_F(WebRequestTest, ExplicitCancelEndsTheRequestWithoutCallback) {
    Owner& owner = e.create("owner").addComponent<Owner>();
    WebRequest r = get("/slow");
    r.send();
    // Cancelling takes effect at once: the request is done before another frame is stepped, and it
    // counts as a network error.
    r.cancel();
    EXPECT_TRUE(r.isDone());
    EXPECT_TRUE(r.isNetworkError());

    bool called = false;
    // A second request after the cancelled one must still complete, and the count must then be
    // zero, so the cancelled one has left no entry behind.
    WebRequest::send(get("/status/200"), &owner, [&](const WebRequest&) { called = true; });
    ASSERT_TRUE(test::stepUntil(e, [&] { return called; }));
    EXPECT_EQ(WebRequests::inFlight(), 0u);
}

TEST_F(WebRequestTest, MisuseIsRefused) {
    WebRequest r = get("/status/200");
    r.send();
    // Misuse throws at the call instead of ending as a network error. Timeouts are fixed once the
    // request is sent, and a callback needs an owner to be tied to.
    EXPECT_THROW(r.send(), std::logic_error);
    EXPECT_THROW(r.setTimeouts(1s, 1s), std::logic_error);
    EXPECT_THROW(WebRequest::send(get("/status/200"), nullptr, [](const WebRequest&) {}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace engine
