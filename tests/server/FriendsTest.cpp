/*
 * Runs two logged-in clients against one server and checks friendships from both ends. Tests send
 * a command through ask, which polls until a new answer to it arrives, and then read the answer's
 * fields. The lobby.updateFriends messages are pushed without a request, so they are awaited by
 * presence or content instead. Players start with no friendship, and a test that needs one makes
 * it first.
 */
#include "NetHarness.h"
#include "netclient/TypedArray.h"
#include "netclient/TypedValue.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using netclient::TypedArray;
using netclient::TypedObject;
using netclient::ValueType;

class FriendsTest : public ::testing::Test {
protected:
    const TypedObject& ask(NetPlayer& player, const std::string& command, const TypedObject& params = {}) {
        // Counted before sending, so that an older answer to the same command cannot end the wait:
        // with two answers already in, the loop runs until there are three.
        const auto before = player.answers(command).size();
        player.ext(command, params);
        EXPECT_TRUE(h.until([&] { return player.answers(command).size() > before; })) << command;
        return *player.lastAnswer(command);
    }
    TypedObject add(NetPlayer& player, const std::string& nick) {
        TypedObject params;
        params.putText("n", nick);
        return ask(player, "lobby.addFriend", params);
    }

    // Declared before the players, because their references are obtained from it.
    NetHarness h;
    NetPlayer& ana = h.lobbyPlayer("anaplayer");
    NetPlayer& bob = h.lobbyPlayer("bobplayer");
};

TEST_F(FriendsTest, AddAnswersErrorsOnlyOnFailure) {
    struct Case {
        std::string nick;
        std::optional<int> idMessage;
    };
    // The rows share one server and run in order. "BOBPLAYER" gets 29 because the row before it
    // has just made that friendship, and names match in any case; ana's own name gets 29 as well.
    const Case cases[] = {
        {"nobodyhere", 28}, {"", 28}, {"anaplayer", 29}, {"bobplayer", std::nullopt}, {"BOBPLAYER", 29},
    };
    for (const auto& c : cases) {
        const auto answer = add(ana, c.nick);
        if (c.idMessage) {
            EXPECT_TRUE(answer.getBool("error")) << c.nick;
            EXPECT_EQ(answer.getInt("idMessage"), *c.idMessage) << c.nick;
        } else {
            EXPECT_FALSE(answer.has("error")) << "success carries no \"error\" at all";
        }
    }
}

TEST_F(FriendsTest, ListShowsBothSidesWithPresenceAndExactKinds) {
    add(ana, "bobplayer");
    const auto& list = ask(bob, "lobby.listFriends").getArray("f");
    ASSERT_EQ(list.size(), 1u) << "friendship is mutual";
    const auto& entry = *list.at(0)->as<TypedObject>();
    const std::vector<std::pair<std::string, ValueType>> kinds = {
        {"nickname", ValueType::Text},   {"points", ValueType::Int},     {"coins", ValueType::Int},
        {"online", ValueType::Bool},     {"inv", ValueType::Array},      {"level", ValueType::Int},
        {"achievement", ValueType::Int}, {"isPlaying", ValueType::Bool}, {"uid", ValueType::Double},
        {"avatar", ValueType::Text}};
    for (const auto& [key, kind] : kinds) {
        EXPECT_EQ(entry.typeOf(key), kind) << key;
    }
    EXPECT_EQ(entry.getText("nickname"), "anaplayer");
    EXPECT_TRUE(entry.getBool("online"));
    EXPECT_FALSE(entry.getBool("isPlaying"));
    EXPECT_FALSE(ask(bob, "lobby.listFriends").has("error"));
}

TEST_F(FriendsTest, FriendsHearOfLogoutAndLoginAndRemovalEndsIt) {
    add(ana, "bobplayer");
    bob.client.logout();
    ASSERT_TRUE(h.until([&] { return ana.lastAnswer("lobby.updateFriends") != nullptr; }));
    // Copied, because the login below brings another update that becomes the last answer.
    const auto offline = *ana.lastAnswer("lobby.updateFriends");
    EXPECT_EQ(offline.getText("nickname"), "bobplayer");
    EXPECT_FALSE(offline.getBool("online"));
    EXPECT_EQ(offline.typeOf("f"), ValueType::Long);
    EXPECT_EQ(offline.typeOf("i"), ValueType::Text);

    h.login(bob, "bobplayer");
    // Waits for the content to change; a null check would pass at once on the logout update that
    // is already there.
    ASSERT_TRUE(h.until([&] { return ana.lastAnswer("lobby.updateFriends")->getBool("online"); }));

    TypedObject remove;
    // Mixes a friend with a stranger: the unknown name is logged and skipped, and neither fails
    // the request nor stops bob's removal.
    remove.putTextArray("n", {"bobplayer", "strangerx"});
    EXPECT_FALSE(ask(ana, "lobby.removeFriends", remove).has("error"));
    EXPECT_TRUE(ask(ana, "lobby.listFriends").getArray("f").empty());
    EXPECT_TRUE(ask(bob, "lobby.listFriends").getArray("f").empty());
    EXPECT_TRUE(h.logged("\"strangerx\" is no friend"));
}

} // namespace
} // namespace server
