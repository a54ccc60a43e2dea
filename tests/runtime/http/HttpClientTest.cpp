/*
 * Runs HttpClient against a real loopback server and a scratch directory, and checks HttpUrl's
 * string functions on their own. A request started with get() reports through handlers that run
 * later, from poll(), so the tests store the result in a shared Outcome and poll before looking at
 * it. Server requests are pumped until done, while local files and refused addresses need a single
 * poll. Timeouts follow a ManualClock, which moves only when a test advances it.
 */
#include "runtime/http/HttpClient.h"

#include "../store/LogCapture.h"
#include "../store/ScratchDir.h"
#include "LoopbackServer.h"
#include "ManualClock.h"
#include "runtime/http/HttpUrl.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

using testing::LogCapture;
using testing::LoopbackServer;
using testing::ManualClock;
using testing::ScratchDir;

class HttpClientTest : public ::testing::Test {
protected:
    // With both members empty the request is still pending, and a finished one fills the member
    // that matches its result.
    struct Outcome {
        std::optional<HttpResponse> response;
        std::optional<HttpError> error;
        bool done() const { return response || error; }
    };

    // The handlers share ownership of the outcome, so it stays valid even if the test lets go of
    // it before the client drops the request.
    std::shared_ptr<Outcome> get(HttpRequest request) {
        auto outcome = std::make_shared<Outcome>();
        client.get(
            std::move(request), [outcome](const HttpResponse& r) { outcome->response = r; },
            [outcome](const HttpError& e) { outcome->error = e; });
        return outcome;
    }
    std::shared_ptr<Outcome> get(std::string url) { return get(HttpRequest{.url = std::move(url)}); }

    // Waits on the sockets, not on a timer, for at most a few seconds.
    void pumpUntil(const std::function<bool()>& done) {
        // 250 rounds of 20 ms come to about 5 seconds. Running out of rounds is not reported here,
        // so callers assert on the outcome afterwards.
        for (int i = 0; i < 250 && !done(); ++i) {
            client.waitForActivity(20);
            client.poll();
        }
    }
    void pumpUntilDone(const Outcome& outcome) {
        pumpUntil([&] { return outcome.done(); });
    }

    // The client is built from the clock and the directory's path, so both must stay declared
    // above it. They are then also destroyed after it.
    ScratchDir dir;
    ManualClock clock;
    HttpClient client{clock, dir.path()};
    LoopbackServer server{{
        {"/ok", {200, "hello"}},
        {"/created", {201, ""}},
        {"/broken", {500, "oops"}},
        {"/big", {200, std::string(5000, 'x')}},
        {"/hang", {0, "", true}},
    }};
};

TEST_F(HttpClientTest, aSuccessCarriesStatusAndBody) {
    auto outcome = get(server.url("/ok"));
    pumpUntilDone(*outcome);
    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(outcome->response->status, 200);
    EXPECT_EQ(outcome->response->body, "hello");
    auto created = get(server.url("/created"));
    pumpUntilDone(*created);
    ASSERT_TRUE(created->response);
    EXPECT_EQ(created->response->status, 201);
}

TEST_F(HttpClientTest, statusesOutside2xxAreErrorsWithTheirStatus) {
    // "/missing" is not in the server's table and so gets its 404, while "/broken" is listed with
    // 500. The L suffixes give both pairs the same type, which the braced list needs.
    for (auto [path, status] : {std::pair{"/missing", 404L}, std::pair{"/broken", 500L}}) {
        auto outcome = get(server.url(path));
        pumpUntilDone(*outcome);
        ASSERT_TRUE(outcome->error) << path;
        EXPECT_EQ(outcome->error->code, HttpErrorCode::Status) << path;
        EXPECT_EQ(outcome->error->status, status) << path;
        EXPECT_FALSE(outcome->response) << path;
    }
}

TEST_F(HttpClientTest, aRefusedConnectionIsAConnectError) {
    auto outcome = get("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/ok");
    pumpUntilDone(*outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, HttpErrorCode::ConnectFailed);
}

TEST_F(HttpClientTest, addressesOutsideThePolicyFailFromPollWithALogLine) {
    struct Case {
        std::string url;
        HttpErrorCode code;
        std::string said;
    };
    // Refused is for a well-formed http address whose host is not loopback. BadAddress covers
    // other schemes, a missing host and paths that leave the data directory.
    // "127.0.0.1.example.com" only begins like a loopback address, so comparing prefixes would not
    // be enough.
    const std::vector<Case> cases = {
        {"http://example.com/data.xml", HttpErrorCode::Refused, "https only"},
        {"http://10.0.0.1/x", HttpErrorCode::Refused, "https only"},
        {"http://127.0.0.1.example.com/x", HttpErrorCode::Refused, "https only"},
        {"ftp://127.0.0.1/x", HttpErrorCode::BadAddress, "only http and https"},
        {"file:///etc/passwd", HttpErrorCode::BadAddress, "only http and https"},
        {"https://", HttpErrorCode::BadAddress, "not a well-formed address"},
        {"../outside.xml", HttpErrorCode::BadAddress, "outside the data directory"},
        {"/etc/passwd", HttpErrorCode::BadAddress, "outside the data directory"},
        {"data\\es.xml", HttpErrorCode::BadAddress, "outside the data directory"},
    };
    for (const auto& c : cases) {
        // A new capture for each address makes sure the expected message belongs to this case and
        // not to an earlier one.
        LogCapture log;
        auto outcome = get(c.url);
        EXPECT_FALSE(outcome->done()) << "nothing is delivered inside get(): " << c.url;
        client.poll();
        ASSERT_TRUE(outcome->error) << c.url;
        EXPECT_EQ(outcome->error->code, c.code) << c.url;
        EXPECT_TRUE(log.mentions(c.said)) << c.url;
    }
    EXPECT_TRUE(server.targets().empty());
}

TEST_F(HttpClientTest, loopbackNamesMayUsePlainHttp) {
    for (std::string host : {"127.0.0.1", "localhost"}) {
        auto outcome = get("http://" + host + ":" + std::to_string(server.port()) + "/ok");
        pumpUntilDone(*outcome);
        EXPECT_TRUE(outcome->response) << host;
    }
}

TEST_F(HttpClientTest, queryParametersAreEncodedOnTheWire) {
    // A space becomes %20, "&" %26, "=" %3D and "/" %2F, while "ü" becomes its two UTF-8 bytes,
    // %C3%BC. This keeps a value from being read as a further parameter. The second request
    // already has a query, so its pair is joined with "&" instead of "?".
    auto outcome = get(HttpRequest{.url = server.url("/ok"), .query = {{"a", "b c&d=e"}, {"ü", "1/2"}}});
    pumpUntilDone(*outcome);
    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/ok?a=b%20c%26d%3De&%C3%BC=1%2F2"});
    auto appended = get(HttpRequest{.url = server.url("/ok?v=3"), .query = {{"x", "y"}}});
    pumpUntilDone(*appended);
    EXPECT_EQ(server.targets().back(), "/ok?v=3&x=y");
}

TEST_F(HttpClientTest, secretQueryValuesNeverReachTheLog) {
    LogCapture log;
    // The level belongs to Log as a whole, so it is saved here and put back before the assertions,
    // where a failed ASSERT would leave the function early.
    const auto level = Log::level();
    Log::setLevel(LogLevel::Debug);
    auto outcome =
        get(HttpRequest{.url = server.url("/missing"),
                        .query = {{"access_token", "tok-9f8e7d"}, {"password", "pw-1a2b3c"}, {"q", "1"}}});
    pumpUntilDone(*outcome);
    Log::setLevel(level);
    // The loop below would pass on an empty log, so there must be lines to search.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(log.mentions("access_token=<redacted>&password=<redacted>&q=1"));
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.find("tok-9f8e7d"), std::string::npos) << line;
        EXPECT_EQ(line.find("pw-1a2b3c"), std::string::npos) << line;
    }
}

TEST_F(HttpClientTest, theBodyIsCapped) {
    auto outcome = get(HttpRequest{.url = server.url("/big"), .maxBodyBytes = 1000});
    pumpUntilDone(*outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, HttpErrorCode::BodyTooLarge);
    // The body is exactly 5000 bytes, so a limit equal to the size still lets it through.
    auto fits = get(HttpRequest{.url = server.url("/big"), .maxBodyBytes = 5000});
    pumpUntilDone(*fits);
    ASSERT_TRUE(fits->response);
    EXPECT_EQ(fits->response->body.size(), 5000u);
}

TEST_F(HttpClientTest, aSilentServerTimesOutOnTheClientsClock) {
    auto outcome = get(HttpRequest{.url = server.url("/hang"), .timeoutMs = 3000});
    // Waits until the server has read the request, so the timeout is measured on a connection that
    // is open and silent.
    pumpUntil([&] { return !server.targets().empty(); });
    client.poll();
    // After 2999 ms the request is still alive, and the next millisecond reaches the limit of 3000
    // and ends it. The zero pending count shows that the client has also dropped it.
    clock.advance(2999);
    client.poll();
    EXPECT_FALSE(outcome->done());
    clock.advance(1);
    client.poll();
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, HttpErrorCode::Timeout);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, aCancelledRequestRunsNoHandler) {
    bool heard = false;
    auto id = client.get(
        {.url = server.url("/ok")}, [&](const HttpResponse&) { heard = true; },
        [&](const HttpError&) { heard = true; });
    client.cancel(id);
    // A refused address gets an id too, and its error waits for poll(), so it can still be
    // cancelled before anything is delivered.
    auto refused = client.get(
        {.url = "http://example.com/"}, [&](const HttpResponse&) { heard = true; },
        [&](const HttpError&) { heard = true; });
    client.cancel(refused);
    // Pumping a third request to its end gives the cancelled ones the chance to call their
    // handlers if they still could.
    auto later = get(server.url("/ok"));
    pumpUntilDone(*later);
    EXPECT_FALSE(heard);
}

TEST_F(HttpClientTest, relativeAddressesReadLocalFilesWithoutTheirQuery) {
    std::filesystem::create_directories(dir.path() / "sounds");
    ScratchDir::write(dir.path() / "sounds" / "musicList.xml", "<music/>");
    // The "?42" is dropped before the file is looked up, so the name on disk has no query. One
    // poll answers both the file found and the missing one.
    auto found = get("sounds/musicList.xml?42");
    auto missing = get("sounds/none.xml?1");
    EXPECT_FALSE(found->done());
    client.poll();
    ASSERT_TRUE(found->response);
    EXPECT_EQ(found->response->body, "<music/>");
    ASSERT_TRUE(missing->error);
    EXPECT_EQ(missing->error->code, HttpErrorCode::NotFound);
}

TEST_F(HttpClientTest, aHandlerMayStartTheNextRequestWhichArrivesLater) {
    ScratchDir::write(dir.path() / "a.xml", "a");
    ScratchDir::write(dir.path() / "b.xml", "b");
    std::vector<std::string> bodies;
    client.get({.url = "a.xml"},
               [&](const HttpResponse& r) {
                   bodies.push_back(r.body);
                   // This starts a request from inside poll(). The running poll must not deliver
                   // it as well, or a handler that keeps starting requests could hold poll()
                   // forever, so "b" is expected only from the second poll.
                   client.get({.url = "b.xml"},
                              [&](const HttpResponse& next) { bodies.push_back(next.body); }, {});
               },
               {});
    client.poll();
    EXPECT_EQ(bodies, std::vector<std::string>{"a"});
    client.poll();
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "b"}));
}

TEST(HttpUrl, redactionMasksSecretsOnly) {
    // Parameter names match in any case and after percent-decoding: "pass%77ord" reads as
    // "password", yet it is printed as it was written. User details before the host are masked
    // too, while fragments and ordinary parameters stay.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://h/p?access_token=abc&format=json", "https://h/p?access_token=<redacted>&format=json"},
        {"https://h/p?accessToken=abc", "https://h/p?accessToken=<redacted>"},
        {"https://h/p?Password=a%20b#frag", "https://h/p?Password=<redacted>#frag"},
        {"https://h/p?pass%77ord=x", "https://h/p?pass%77ord=<redacted>"},
        {"https://user:pw@h/p", "https://<redacted>@h/p"},
        {"https://h/p?nick=ana&coins=5", "https://h/p?nick=ana&coins=5"},
        {"es_ES.xml?123.5", "es_ES.xml?123.5"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(HttpUrl::redacted(url), expected) << url;
    }
}

TEST(HttpUrl, queryPairsJoinTheQueryBeforeAnyFragment) {
    const HttpUrl::Query pairs = {{"k", "a b"}};
    // A pair placed after "#" would become part of the fragment, so it goes in front: "?v=3#top"
    // turns into "?v=3&k=a%20b#top".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://h/p", "https://h/p?k=a%20b"},
        {"https://h/p?v=3#top", "https://h/p?v=3&k=a%20b#top"},
        {"es_ES.xml", "es_ES.xml?k=a%20b"},
        {"es_ES.xml?123", "es_ES.xml?123&k=a%20b"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(HttpUrl::withQuery(url, pairs), expected) << url;
    }
}

TEST(HttpUrl, loopbackHosts) {
    for (auto host : {"localhost", "127.0.0.1", "127.1.2.3", "[::1]"}) {
        EXPECT_TRUE(HttpUrl::isLoopbackHost(host)) << host;
    }
    for (auto host : {"127.0.0.1.example.com", "128.0.0.1", "example.com", "127.0.0", "[::2]", ""}) {
        EXPECT_FALSE(HttpUrl::isLoopbackHost(host)) << host;
    }
}

} // namespace
} // namespace runtime
