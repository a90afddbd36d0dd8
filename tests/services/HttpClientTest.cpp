// The HTTP client: its limits, and how its answers reach the main loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/TempFolder.h"
#include "net/Http.h"
#include "services/Loopback.h"

namespace {

using platform::Engine;
using platform::Http;
using platform::HttpOptions;
using platform::HttpResponse;

// Only against a real hang: a request that works ends long before.
constexpr auto kBound = std::chrono::minutes(3);

// Runs a GET to its end on `engine` and returns what the callback got.
std::optional<HttpResponse> fetch(Engine& engine, const std::string& url, HttpOptions options) {
    std::optional<HttpResponse> got;
    Http::get(url, std::move(options), [&](const HttpResponse& r) { got = r; });
    if (!Http::waitIdle(kBound)) return std::nullopt;
    engine.runUntil([&] { return got.has_value(); }, 1.0);
    return got;
}

class HttpClientTest : public ::testing::Test {
  protected:
    std::string writeFile(const std::string& name, const std::string& content) {
        const auto path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << content;
        return Http::fileUrl(path.string());
    }

    testing_support::TempFolder folder;
    Engine engine;
};

struct SizeCase {
    const char* name;
    std::size_t bytes;
    bool ok;
};

class HttpSizeCapTest : public HttpClientTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HttpSizeCapTest, BodiesUpToTheCapArriveWholeAndLongerOnesFail) {
    const SizeCase& c = GetParam();
    HttpOptions options;
    options.maxBodyBytes = 1000;
    const std::string body(c.bytes, 'x');
    const auto r = fetch(engine, writeFile("doc.txt", body), options);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->ok, c.ok) << r->error;
    EXPECT_EQ(r->body, c.ok ? body : "");
    if (!c.ok) {
        EXPECT_NE(r->error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HttpSizeCapTest,
                         ::testing::Values(SizeCase{"Empty", 0, true},
                                           SizeCase{"AtCap", 1000, true},
                                           SizeCase{"OneOver", 1001, false},
                                           SizeCase{"FarOver", 300000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AMissingFileFailsAndOtherSchemesAreRefusedWithoutATransfer) {
    for (const std::string& url : {Http::fileUrl((folder.path() / "none.json").string()),
                                   std::string("http://127.0.0.1:1/x"), std::string("ftp://h/x"),
                                   std::string("GameJson/kelmora_android_v1.json"),
                                   std::string("https://a b/"), std::string()}) {
        const auto r = fetch(engine, url, {});
        ASSERT_TRUE(r.has_value()) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_NE(r->error, "") << url;
        EXPECT_EQ(r->body, "") << url;
    }
}

TEST_F(HttpClientTest, AFileAddressThatNeverDeliversFailsAtOnceAndHoldsNothingUp) {
    // A named pipe nobody writes to: opening it to read would wait for ever.
    const auto pipe = folder.path() / "never.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto r = fetch(engine, Http::fileUrl(pipe.string()), {});
    if (!r) {
        // Let a stuck reader go, so that the failure is reported rather than hung.
        const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    }
    ASSERT_TRUE(r.has_value()) << "the transfer did not end";
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "not a regular file");
    // A folder and a device are no documents either; the next real file still arrives.
    for (const std::string& url :
         {Http::fileUrl(folder.path().string()), std::string("file:///dev/zero")}) {
        const auto other = fetch(engine, url, {});
        ASSERT_TRUE(other.has_value()) << url;
        EXPECT_FALSE(other->ok) << url;
    }
    const auto doc = fetch(engine, writeFile("doc.json", "{}"), {});
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->ok) << doc->error;
    EXPECT_EQ(doc->body, "{}");
}

TEST_F(HttpClientTest, FileAddressesEscapeWhatAUrlCannotHoldLiterally) {
    EXPECT_EQ(Http::fileUrl("/data/my doc#1.json"), "file:///data/my%20doc%231.json");
    const auto r = fetch(engine, writeFile("a doc %.json", "{}"), {});
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->body, "{}");
}

TEST_F(HttpClientTest, TheAnswerArrivesOnTheMainLoopNeverInsideTheCall) {
    const auto url = writeFile("doc.json", "{}");
    std::thread::id where;
    bool called = false;
    const auto request = Http::get(url, {}, [&](const HttpResponse&) {
        called = true;
        where = std::this_thread::get_id();
    });
    ASSERT_TRUE(Http::waitIdle(kBound));
    EXPECT_FALSE(called);  // finished on the worker, not yet handed over
    EXPECT_FALSE(request->done());
    engine.step();
    EXPECT_TRUE(called);
    EXPECT_TRUE(request->done());
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(HttpClientTest, FastForwardKeepsRunningFramesUntilTheAnswerIsIn) {
    const auto request = Http::get(writeFile("doc.json", "{}"), {});
    ASSERT_TRUE(Http::waitIdle(kBound));
    // Nothing else waits on time: without the request's waiter fast-forward would stop here.
    EXPECT_TRUE(engine.fastForwardStep());
    EXPECT_TRUE(request->done());
}

TEST_F(HttpClientTest, AnAnswerForAnEngineThatIsGoneIsDropped) {
    const auto url = writeFile("doc.json", "{}");
    bool called = false;
    {
        Engine first;
        Http::get(url, {}, [&](const HttpResponse&) { called = true; });
        ASSERT_TRUE(Http::waitIdle(kBound));
    }
    Engine second;
    second.advance(0.5);
    EXPECT_FALSE(called);
    // The client still works for the new engine.
    const auto r = fetch(second, url, {});
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok);
}

TEST_F(HttpClientTest, HttpsReportsTheStatusAndKeepsOnlySuccessfulBodies) {
    testing_services::TestCertificate certificate;
    testing_services::HttpsServer server(certificate);
    server.serve("/ok", 200, "fine", "text/plain");
    server.serve("/nothing", 204, "", "text/plain");
    server.serve("/gone", 404, "not here", "text/plain");
    HttpOptions options;
    options.trustedCertificatesPem = certificate.pem();

    const auto ok = fetch(engine, server.url("/ok"), options);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->ok) << ok->error;
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "fine");

    const auto empty = fetch(engine, server.url("/nothing"), options);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->ok) << empty->error;
    EXPECT_EQ(empty->status, 204);

    const auto gone = fetch(engine, server.url("/gone"), options);
    ASSERT_TRUE(gone.has_value());
    EXPECT_FALSE(gone->ok);
    EXPECT_EQ(gone->status, 404);
    EXPECT_EQ(gone->body, "");
    EXPECT_EQ(gone->error, "HTTP status 404");
}

TEST_F(HttpClientTest, ATimeOutEndsARequestToAServerThatNeverAnswers) {
    testing_services::SilentListener silent;
    HttpOptions options;
    options.timeoutSeconds = 0.2;
    const auto r = fetch(engine, silent.url("/x"), options);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "no answer within 200 ms");
}

}  // namespace
