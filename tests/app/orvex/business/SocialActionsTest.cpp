/*
 * Feeds hand-built server answers to the social business and checks what it stores, lists, asks of
 * the social network and reports to the game server. The fixture logs a player in and points both
 * social base addresses at a loopback HTTP server, so a test picks the network's reply in
 * `network.answers` and reads the request back from `network.targets`. The social state is static
 * and shared by the tests and by the cases of one table, so it is reset around each test and
 * before each table case. Requests run over several frames, so a test that expects one calls
 * `settle()` before it looks at the outcome.
 */
#include "LoopbackHttpServer.h"
#include "ServerAppFixture.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"
#include "orvex/business/SrvSocialBusiness.h"
#include "runtime/http/HttpClient.h"

#include <gtest/gtest.h>
#include <optional>

namespace orvex::test {
namespace {

using netclient::TypedObject;
using netclient::TypedValue;
using Social = SrvSocialBusiness;

constexpr const char* token = "tok-9f3b7e";
constexpr int playerId = 4711;

// An absent id leaves the key out of the entry altogether. The default of 3 uses is for tests that
// don't look at the count.
TypedValue action(std::optional<std::int64_t> id, const std::string& desc, std::int64_t uses = 3) {
    TypedObject entry;
    if (id) {
        entry.putLong("id", *id);
    }
    entry.putText("desc", desc);
    entry.putLong("uses", uses);
    return TypedValue(TypedValue::Storage(std::move(entry)));
}

// An empty vector still yields an "unfired" key holding an empty array, which is a valid answer
// and not the same as one without the key.
TypedObject unfireds(const std::vector<TypedValue>& entries) {
    netclient::TypedArray array;
    for (const auto& entry : entries) {
        array.add(entry);
    }
    TypedObject params;
    params.putArray("unfired", std::move(array));
    return params;
}

TypedObject fired(std::int64_t id, const std::string& desc, std::int64_t amount) {
    TypedObject params;
    params.putLong("id", id);
    params.putText("desc", desc);
    params.putLong("amount", amount);
    return params;
}

// An escape is decoded only when two characters follow the percent sign; a cut-off one such as
// "%2" is copied as it stands. `std::stoi` throws on digits that aren't hexadecimal, which fails
// the test.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Together with the loop's own step this skips the three characters of the escape, so
            // "%20a" goes on at "a".
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// The value of one query key of a request target, decoded.
std::string queryValue(const std::string& target, const std::string& key) {
    // The search starts at the question mark to keep the path out of it. A target without one
    // makes the inner `find` return `npos`, the outer search then finds nothing, and the result is
    // empty.
    const auto start = target.find(key + "=", target.find('?'));
    if (start == std::string::npos) {
        return {};
    }
    const auto from = start + key.size() + 1;
    // In "/q?a=1&b=2" the value of "a" runs from 5 to the "&" at 6, so one character is taken. For
    // "b" there is no further "&"; `npos - from` exceeds what is left, and `substr` stops at the
    // end of the string.
    return percentDecoded(target.substr(from, target.find('&', from) - from));
}

// A logged-in player whose social network is a loopback server of the test.
class SocialActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSocialState();
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr; }));
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "social"));
        // Possible only after the login, which provides the user data. The id must be the one that
        // the requests are later compared with.
        SrvController::rootLink.userData->id = playerId;
        app.root().par_accessToken = token;
        app.runtime->addPollable(&network);
        Social::socialQueryBase = network.base();
        Social::socialGraphBase = network.base();
        // Cleared last, so that lines logged during the login can't satisfy or spoil a test's look
        // at the log.
        app.clientLog.clear();
    }

    void TearDown() override {
        // `network` is declared after `app` and therefore destroyed first; taking it off here
        // keeps the runtime from holding the address of a dead object.
        app.runtime->removePollable(&network);
        // The bases are static and outlive the fixture, whose loopback server is gone after this
        // test.
        Social::socialQueryBase = "https://api.facebook.com";
        Social::socialGraphBase = "https://graph.facebook.com";
        resetSocialState();
    }

    static void resetSocialState() {
        Social::SOCIAL_LIKE.reset();
        Social::SOCIAL_SUBSCRIBE.reset();
        Social::SOCIAL_INVITE.reset();
        Social::SOCIAL_SHARE.reset();
        Social::SOCIAL_ACTIONS.clear();
        Social::TOTAL_UNFIREDS = 0;
    }

    // Until the social network's answer has been handled, one way or another.
    void settle() {
        // No pending request is also the state when nothing was asked, so the wait demands a
        // recorded target as well. For the same reason this can't be used where no request is
        // expected: the wait would fail.
        ASSERT_TRUE(app.runUntil(
            [&] { return !network.targets.empty() && app.root().services().http.pending() == 0; }));
        app.advance(100);
    }

    // Keeps the order of the list, so comparisons with the result also check the order in which
    // actions were added.
    std::vector<std::int64_t> listedIds() const {
        std::vector<std::int64_t> ids;
        for (const auto& listed : Social::SOCIAL_ACTIONS) {
            ids.push_back(listed.id);
        }
        return ids;
    }

    ServerAppFixture app;
    LoopbackHttpServer network;
    SrvController* controller = nullptr;
};

TEST_F(SocialActionsTest, UnfiredsAnswerStoresAndListsTheActionsThatNeedNoCheck) {
    struct Case {
        const char* name;
        std::vector<TypedValue> entries;
        std::optional<std::int64_t> invite;
        std::optional<std::int64_t> share;
        std::vector<std::int64_t> listed;
        bool complete;
    };
    // Completeness compares what arrived with what was listed. An entry without an id is skipped
    // but still counts: 2 received, 1 listed, incomplete. With the same id twice, both the invite
    // and the share are stored under 5, yet the list takes 5 once, so 2 against 1 is incomplete
    // too. An empty answer is 0 against 0 and complete.
    const std::vector<Case> cases = {
        {"invite and share", {action(5, "social.invite"), action(6, "social.share")}, 5, 6, {5, 6}, true},
        {"invite and unknown", {action(5, "social.invite"), action(9, "social.other")}, 5, {}, {5}, false},
        {"entry without id", {action({}, "social.share"), action(5, "social.invite")}, 5, {}, {5}, false},
        {"same id twice", {action(5, "social.invite"), action(5, "social.share")}, 5, 5, {5}, false},
        {"empty", {}, {}, {}, {}, true},
    };
    for (const auto& c : cases) {
        resetSocialState();
        Social::onSocialUnfireds(unfireds(c.entries));
        EXPECT_EQ(Social::SOCIAL_INVITE ? std::optional(Social::SOCIAL_INVITE->id) : std::nullopt, c.invite)
            << c.name;
        EXPECT_EQ(Social::SOCIAL_SHARE ? std::optional(Social::SOCIAL_SHARE->id) : std::nullopt, c.share)
            << c.name;
        EXPECT_EQ(listedIds(), c.listed) << c.name;
        EXPECT_EQ(Social::TOTAL_UNFIREDS, static_cast<int>(c.entries.size())) << c.name;
        EXPECT_EQ(Social::socialUnfiredsComplete(), c.complete) << c.name;
    }
    // The log isn't cleared between the cases, so the line from the third one is still there after
    // the loop.
    EXPECT_TRUE(app.clientLogged(
        "SrvSocialBusiness >> onSocialUnfireds >> an action without an id or desc; skipped"));
}

TEST_F(SocialActionsTest, MalformedOrFailedUnfiredsAnswerChangesNothing) {
    // Sets up a known state, one listed action and a total of 1, that the three bad answers below
    // must leave alone.
    Social::onSocialUnfireds(unfireds({action(5, "social.invite")}));
    TypedObject noArray;
    noArray.putText("unfired", "5");
    // Its array is well formed, which leaves the error flag as the only ground for ignoring it.
    TypedObject failed = unfireds({});
    failed.putBool("error", true);
    for (const auto& params : {noArray, failed, TypedObject()}) {
        Social::onSocialUnfireds(params);
        EXPECT_EQ(listedIds(), std::vector<std::int64_t>{5});
        EXPECT_EQ(Social::TOTAL_UNFIREDS, 1);
    }
    EXPECT_TRUE(app.clientLogged("SrvSocialBusiness >> onSocialUnfireds >> no \"unfired\" array; ignored"));
}

TEST_F(SocialActionsTest, LikeCheckAsksForThePlayersDecimalIdWithTheTokenAndNeverLogsIt) {
    network.answers["/method/fql.query"] = {200, R"([{"url":"http://apps.facebook.com/rizudezurar/"}])"};
    Social::onSocialUnfireds(unfireds({action(7, "social.like")}));
    settle();
    ASSERT_EQ(network.targets.size(), 1u);
    const auto& target = network.targets.front();
    EXPECT_EQ(target.substr(0, target.find('?')), "/method/fql.query");
    EXPECT_EQ(queryValue(target, "query"),
              "SELECT url FROM url_like WHERE user_id=4711 AND url='http://apps.facebook.com/rizudezurar/'");
    // Looks at the raw target because decoding would hide a blank that was sent unescaped, and a
    // blank ends the target in an HTTP request line.
    EXPECT_EQ(target.find(' '), std::string::npos);
    EXPECT_EQ(queryValue(target, "format"), "json");
    EXPECT_EQ(queryValue(target, "access_token"), token);
    EXPECT_TRUE(app.clientLogged("cmd: \"social.fired\", params: {id: 7, amount: 1}"));
    // Reporting an action as fired doesn't list it; `onSocialFired` does that, as the last test
    // shows with id 9.
    EXPECT_TRUE(listedIds().empty());
    for (const auto& line : app.clientLog) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST_F(SocialActionsTest, CheckAnswersFireListOrLeaveTheActionUnsorted) {
    struct Case {
        const char* desc;
        const char* path;
        LoopbackHttpServer::Answer answer;
        bool firedToServer;
        bool listed;
    };
    // Must outlive `cases`, whose `path` members point into this string.
    const std::string permissions = "/" + std::to_string(playerId) + "/permissions";
    // A clear yes fires the action, a clear no lists it as still open, and an unusable answer does
    // neither. The 500 case carries a non-empty row list, so it shows that the status counts and
    // not just the body. For the permissions, an empty "data" array is a no, while a missing
    // "data" key is unusable.
    const std::vector<Case> cases = {
        {"social.like", "/method/fql.query", {200, "[]"}, false, true},
        {"social.like", "/method/fql.query", {200, "not json"}, false, false},
        {"social.like", "/method/fql.query", {500, "[1]"}, false, false},
        {"social.subscribe", permissions.c_str(), {200, R"({"data":[{"publish_actions":1}]})"}, true, false},
        {"social.subscribe", permissions.c_str(), {200, R"({"data":[{"installed":1}]})"}, false, true},
        {"social.subscribe", permissions.c_str(), {200, R"({"data":[]})"}, false, true},
        {"social.subscribe", permissions.c_str(), {200, R"({"paging":{}})"}, false, false},
    };
    for (const auto& c : cases) {
        resetSocialState();
        network.targets.clear();
        network.answers = {{c.path, c.answer}};
        app.clientLog.clear();
        Social::onSocialUnfireds(unfireds({action(8, c.desc)}));
        settle();
        const std::string label = std::string(c.desc) + " " + c.answer.body;
        EXPECT_EQ(app.clientLogged("cmd: \"social.fired\", params: {id: 8, amount: 1}"), c.firedToServer)
            << label;
        EXPECT_EQ(listedIds(), c.listed ? std::vector<std::int64_t>{8} : std::vector<std::int64_t>{})
            << label;
        // One action was received, so the total of 1 is matched exactly when that action was
        // listed.
        EXPECT_EQ(Social::socialUnfiredsComplete(), c.listed) << label;
        EXPECT_EQ(queryValue(network.targets.front(), "access_token"), token) << label;
    }
}

TEST_F(SocialActionsTest, WithoutALoggedInPlayerTheSocialNetworkIsNotAsked) {
    SrvController::rootLink.userData.reset();
    Social::onSocialUnfireds(unfireds({action(7, "social.like"), action(8, "social.subscribe")}));
    // A fixed stretch of frames gives a mistaken request time to show up, as there is no event to
    // wait for.
    app.advance(500);
    EXPECT_TRUE(network.targets.empty());
    EXPECT_EQ(app.root().services().http.pending(), 0u);
    EXPECT_TRUE(app.clientLogged("SrvSocialBusiness >> checkILike >> no logged-in player; not asked"));
    EXPECT_TRUE(Social::SOCIAL_ACTIONS.empty());
}

TEST_F(SocialActionsTest, FiredAnswerMarksActionsDoneAndCountsInvitations) {
    // The invite starts with 50 uses; 12 invitations leave 38, so it isn't done. The share is done
    // after one firing although it came with 3 uses. Id 9 was in no unfired answer and is appended
    // to the list as done.
    Social::onSocialUnfireds(unfireds({action(5, "social.invite", 50), action(6, "social.share")}));
    Social::onSocialFired(fired(5, "social.invite", 12));
    EXPECT_EQ(Social::SOCIAL_INVITE->uses, 38);
    Social::onSocialFired(fired(6, "social.share", 1));
    Social::onSocialFired(fired(9, "social.like", 1));
    ASSERT_EQ(listedIds(), (std::vector<std::int64_t>{5, 6, 9}));
    EXPECT_FALSE(Social::SOCIAL_ACTIONS[0].done);
    EXPECT_TRUE(Social::SOCIAL_ACTIONS[1].done);
    EXPECT_TRUE(Social::SOCIAL_ACTIONS[2].done);

    // Were this answer applied despite its error flag, the 38 uses left would change.
    TypedObject failed = fired(5, "social.invite", 40);
    failed.putBool("error", true);
    Social::onSocialFired(failed);
    TypedObject noId;
    noId.putText("desc", "social.share");
    Social::onSocialFired(noId);
    EXPECT_EQ(Social::SOCIAL_INVITE->uses, 38);
    EXPECT_EQ(listedIds().size(), 3u);
    EXPECT_TRUE(
        app.clientLogged("SrvSocialBusiness >> onSocialFired >> an answer without an id or desc; ignored"));
}

} // namespace
} // namespace orvex::test
