/*
 * Drives HTTP requests end to end against a server on this machine and checks the URL helpers on
 * their own. Before a fixture test the main thread and the transport are reset, the routes are
 * registered and the server starts. A test sends a request and WaitDone drains the main thread
 * until the request reports done; only then do result, status, body and error mean anything.
 * Limits such as the timeout and the byte bounds are fields on the request, set before Send.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "engine/async/MainThread.h"
#include "engine/net/Http.h"

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Reset();
        // A fresh transport per test: nothing of an earlier test's transfers reaches this one.
        Http::SetTransport(nullptr);
        auto& server = loopback.server();
        server.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("hi " + request.get_param_value("name"), "text/plain");
        });
        server.Post("/form", [](const httplib::Request& request, httplib::Response& response) {
            // Joins header and body with a bar so one text comparison checks both.
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
            // Status 307 keeps method and body, so a client that followed it would post the same
            // body to /echo and show the echo as its answer.
            response.status = 307;
            response.set_header("Location", "/echo");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Get("/hang", loopback.Hang());
        server.Post("/hang", loopback.Hang());
        loopback.Start();
    }
    // Undoes SetUp in reverse order: server, transport, main thread.
    void TearDown() override {
        loopback.Stop();
        Http::SetTransport(nullptr);
        MainThread::Reset();
    }

    // Drains the main thread, as frames do, until the request is done or ten seconds pass.
    static void WaitDone(WebRequest& request) {
        // The cap keeps a request that never finishes from blocking the run. When it expires this
        // returns without failing, and the caller's checks on the result have to tell.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!request.IsDone() && Clock::now() < until) {
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    test::LoopbackServer loopback;
};

TEST_F(WebRequestTest, GetAndEmptyFormPostAnswerStatusAndBodyOnTheMainThread) {
    // Encoded, the name is "a%26b%20%C3%A9". A bare "&" would end the parameter and the server
    // would greet only "a".
    auto get = WebRequest::Get(loopback.Url() + "/hello?name=" + PercentEncode("a&b é"));
    auto post = WebRequest::PostEmptyForm(loopback.Url() + "/form");
    int calls = 0;
    get->Send([&calls](WebRequest&) {
        EXPECT_TRUE(MainThread::IsCurrent());
        ++calls;
    });
    // Sent before the first is waited for, so both may be in flight together. Draining is not tied
    // to one request, so waiting for the first also moves the second along.
    post->Send();
    WaitDone(*get);
    WaitDone(*post);

    EXPECT_EQ(get->Result(), HttpResult::Success);
    EXPECT_EQ(get->ResponseCode(), 200);
    EXPECT_EQ(get->Text(), "hi a&b é");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(post->Result(), HttpResult::Success);
    // Nothing follows the bar: the body is empty, yet the form content type is still sent.
    EXPECT_EQ(post->Text(), "application/x-www-form-urlencoded|");
}

TEST_F(WebRequestTest, AJsonPostCarriesItsBodyWithinItsLimitsAndFollowsNoRedirect) {
    // Large enough for curl to ask "Expect: 100-continue" unless told not to.
    const std::string body = R"({"api_key":"k","events":[")" + std::string(5000, 'e') + R"("]})";
    auto post = WebRequest::PostJson(loopback.Url() + "/echo", body);
    post->Send();
    WaitDone(*post);
    EXPECT_EQ(post->Method(), HttpMethod::PostBody);
    EXPECT_EQ(post->Result(), HttpResult::Success);
    EXPECT_EQ(post->Text(), "application/json|" + body);

    // The same body has just gone through with the default limit, so the lowered limit is the one
    // thing that can refuse it here.
    auto tooLarge = WebRequest::PostJson(loopback.Url() + "/echo", body);
    tooLarge->maxRequestBytes = 100;
    tooLarge->Send();
    WaitDone(*tooLarge);
    EXPECT_EQ(tooLarge->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(tooLarge->Error(), "the request body is larger than 100 bytes");

    auto moved = WebRequest::PostJson(loopback.Url() + "/moved", "{}");
    moved->Send();
    WaitDone(*moved);
    EXPECT_EQ(moved->ResponseCode(), 307) << "the redirect is reported, not followed";
    // The /moved route sets no body. Following the redirect would have given "application/json|{}"
    // instead.
    EXPECT_EQ(moved->Text(), "");

    auto hang = WebRequest::PostJson(loopback.Url() + "/hang", "{}");
    // Seconds, far below the ten that WaitDone allows, so the request's own limit is what ends the
    // wait.
    hang->timeout = 0.3;
    hang->Send();
    WaitDone(*hang);
    EXPECT_EQ(hang->Result(), HttpResult::ConnectionError);

    // RequestProblem answers an empty text for an acceptable request. A line break in the content
    // type would end that header and begin another, so it has to be refused. The second check
    // changes only the content type, which pins the refusal on the line break. Nothing is sent.
    HttpRequest smuggled;
    smuggled.method = HttpMethod::PostBody;
    smuggled.contentType = "application/json\r\nX-Evil: 1";
    EXPECT_FALSE(RequestProblem(smuggled).empty());
    smuggled.contentType = "application/json";
    EXPECT_TRUE(RequestProblem(smuggled).empty());
}

TEST_F(WebRequestTest, FailuresAreReportedByKind) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        std::size_t maxBytes;
        HttpResult result;
        long status;
        std::string errorStart;
    };
    const int closedPort = test::LoopbackServer::ClosedPort();
    // The status tells how far the exchange got: 500 and 200 mean an answer had begun, 0 that none
    // came. The /big route sends 4096 bytes against a limit of 1000, so it counts as a connection
    // error although its status is 200.
    const Case cases[] = {
        {"status 500", loopback.Url() + "/fail", 0.0, DEFAULT_MAX_RESPONSE_BYTES, HttpResult::ProtocolError, 500,
         "HTTP 500"},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 0.0, DEFAULT_MAX_RESPONSE_BYTES,
         HttpResult::ConnectionError, 0, "Couldn't connect"},
        {"too large", loopback.Url() + "/big", 0.0, 1000, HttpResult::ConnectionError, 200,
         "the answer is larger than 1000 bytes"},
        {"timeout", loopback.Url() + "/hang", 0.3, DEFAULT_MAX_RESPONSE_BYTES, HttpResult::ConnectionError, 0,
         "Timeout was reached"},
        {"other scheme", "file:///etc/passwd", 0.0, DEFAULT_MAX_RESPONSE_BYTES, HttpResult::ConnectionError, 0,
         "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(c.url);
        request->timeout = c.timeout;
        request->maxResponseBytes = c.maxBytes;
        const auto start = Clock::now();
        request->Send();
        WaitDone(*request);
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.status);
        // Only the start is compared, as the rest of the message may vary. An error shorter than
        // the expected start simply compares unequal.
        EXPECT_EQ(request->Error().substr(0, c.errorStart.size()), c.errorStart) << request->Error();
        // Only the row that sets a timeout is timed: 0.3 seconds has to end within 1.3. The extra
        // second is slack for a busy machine and still far below WaitDone's cap.
        if (c.timeout > 0.0) {
            EXPECT_LT(Clock::now() - start, std::chrono::duration<double>(c.timeout + 1.0));
        }
    }
}

TEST_F(WebRequestTest, ARequestDestroyedOrAbortedInFlightDeliversNothingMore) {
    // Declared before the requests, so it outlives the callbacks that hold a reference to it.
    int calls = 0;
    {
        auto request = WebRequest::Get(loopback.Url() + "/hello?name=x");
        // The request is destroyed at the end of this block, before anything has drained the main
        // thread.
        request->Send([&calls](WebRequest&) { ++calls; });
    }
    auto aborted = WebRequest::Get(loopback.Url() + "/hang");
    aborted->Send([&calls](WebRequest&) { ++calls; });
    // No drain runs between Send and the checks below, so Abort itself has to finish the request
    // and set its error.
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Error(), "Request aborted");
    // The total over both requests so far.
    EXPECT_EQ(calls, 1);

    // A third request keeps the main thread draining, which gives late deliveries from the first
    // two a chance to surface. The extra Drain picks up what was queued last; count and result
    // must not have moved.
    auto later = WebRequest::Get(loopback.Url() + "/hello?name=y");
    later->Send();
    WaitDone(*later);
    MainThread::Drain();
    EXPECT_EQ(later->Text(), "hi y");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(aborted->Result(), HttpResult::ConnectionError);
}

TEST(PercentEncode, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("aZ09-._~"), "aZ09-._~");
    // A space becomes %20 and a literal plus %2B, so a reader that takes "+" for a space still
    // gets the right text.
    EXPECT_EQ(PercentEncode("a&b=c#d%e+f g/?"), "a%26b%3Dc%23d%25e%2Bf%20g%2F%3F");
    // One character but two UTF-8 bytes, each escaped on its own in upper-case hex.
    EXPECT_EQ(PercentEncode("é"), "%C3%A9");
    EXPECT_EQ(PercentEncode(""), "");
}

TEST(IsLoopbackHttpUrl, AcceptsPlainHttpOnlyForThisMachine) {
    EXPECT_TRUE(IsLoopbackHttpUrl("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(IsLoopbackHttpUrl("HTTP://localhost"));
    EXPECT_TRUE(IsLoopbackHttpUrl("http://[::1]:9/"));
    EXPECT_FALSE(IsLoopbackHttpUrl("https://127.0.0.1"));
    // The whole host has to match; beginning with the loopback address is not enough.
    EXPECT_FALSE(IsLoopbackHttpUrl("http://127.0.0.1.example.com/"));
    // What stands before "@" is user information, so the host here is evil.example.
    EXPECT_FALSE(IsLoopbackHttpUrl("http://localhost@evil.example/"));
    EXPECT_FALSE(IsLoopbackHttpUrl("http://example.com/?h=127.0.0.1"));
}

}  // namespace
}  // namespace engine::net
