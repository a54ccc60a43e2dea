/*
 * Checks the Spanish moderator texts and the way of a kick or ban from the question to the
 * announcement in the lobby chat. The texts are compared without a running app; the other tests
 * log a player in, give it a privilege and tap the question's buttons, where "btn01" confirms and
 * "btn00" declines. Results are read from the pop-ups on the top clip and from the chat's history.
 */
#include "orvex/business/SrvModeratorBusiness.h"

#include "ServerAppFixture.h"
#include "netclient/User.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "orvex/controllers/PublicChatController.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using M = SrvModeratorBusiness;

struct TextCase {
    std::string got;
    std::string expected;
};

TEST(SrvModeratorBusinessTexts, QuestionsAndAnnouncementsNameTheNickAndTheHours) {
    // The plural starts at 2. For 0 hours the question repeats the number, "0 hora", while the
    // announcement speaks of "1 hora".
    const std::vector<TextCase> cases{
        {M::kickQuestion("bob"), "¿Estás seguro que deseas hacer KICK al usuario bob?"},
        {M::kickAnnouncement("bob"),
         "El usuario bob ha sido expulsado momentáneamente por un comportamiento indebido."},
        {M::banQuestion("bob", 2), "¿Estás seguro que deseas BANEAR 2 horas al usuario bob?"},
        {M::banQuestion("bob", 1), "¿Estás seguro que deseas BANEAR 1 hora al usuario bob?"},
        {M::banQuestion("bob", 0), "¿Estás seguro que deseas BANEAR 0 hora al usuario bob?"},
        {M::banAnnouncement("bob", 2),
         "El usuario bob ha sido expulsado durante 2 horas por un comportamiento indebido."},
        {M::banAnnouncement("bob", 1),
         "El usuario bob ha sido expulsado durante 1 hora por un comportamiento indebido."},
        {M::banAnnouncement("bob", 0),
         "El usuario bob ha sido expulsado durante 1 hora por un comportamiento indebido."},
        {M::banMessage(2), "Has sido expulsado por un comportamiento incorrecto durante 2 horas"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

class SrvModeratorBusinessTest : public ::testing::Test {
protected:
    SrvController& inLobby(const std::string& name, int privilege) {
        // An `ASSERT_` macro returns without a value and so can't be used in a function that
        // returns a reference; a failed login is only recorded here.
        EXPECT_TRUE(app.reachLobby(name));
        auto& controller = *app.root()._srv;
        // Keeps the name and changes only the privilege, on the app's own user object.
        controller.USER->rename(name, privilege);
        return controller;
    }

    // Looks one level down, among the children of each container on the top clip, and returns null
    // when no button has the name.
    std::shared_ptr<runtime::Node> topButton(const std::string& name) {
        for (const auto& child : app.root()._clipTop->children()) {
            if (auto* clip = dynamic_cast<runtime::Container*>(child.get())) {
                if (auto button = clip->childByName(name)) {
                    return button;
                }
            }
        }
        return nullptr;
    }

    void answer(const std::string& button) {
        auto node = topButton(button);
        ASSERT_TRUE(node) << button;
        app.runtime->queueTapOn(*node);
        app.advance(100);
    }

    // A new player's lobby may open the first-colour store; only questions count here.
    int alerts() {
        const auto& top = app.root()._clipTop->children();
        return static_cast<int>(
            std::count_if(top.begin(), top.end(), [](const auto& c) { return c->name() == "alert"; }));
    }

    bool announced(const std::string& text) {
        const auto& history = SrvLobbyBusiness::chat->history();
        return std::any_of(history.begin(), history.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    ServerAppFixture app;
};

TEST_F(SrvModeratorBusinessTest, APlayerWhoIsNoModeratorIsNotEvenAsked) {
    // One below the threshold, so the test pins the exact limit.
    inLobby("plainplayer", netclient::User::moderatorPrivilege - 1);
    M::kickUser("plainplayer");
    M::banUser("plainplayer", 2);
    EXPECT_EQ(alerts(), 0);
}

TEST_F(SrvModeratorBusinessTest, AConfirmedKickOfAKnownUserGoesOutAndIsAnnounced) {
    inLobby("keeper", netclient::User::moderatorPrivilege);
    // The moderator names itself, which makes the nick a known user without a second client.
    M::kickUser("keeper");
    answer("btn01");
    EXPECT_EQ(alerts(), 0);
    // The announcement shows up in the chat only after further frames, hence the wait.
    EXPECT_TRUE(app.runUntil([&] { return announced("keeper ha sido expulsado momentáneamente"); }));
}

TEST_F(SrvModeratorBusinessTest, NoOrAnUnknownNickSendsNothing) {
    inLobby("warden", netclient::User::moderatorPrivilege);
    M::banUser("warden", 3);
    answer("btn00");
    // An unknown nick still gets the question; it is the confirmation that then leads to nothing.
    M::banUser("nobody-here", 3);
    answer("btn01");
    M::kickUser("nobody-here");
    answer("btn01");
    // Gives a message sent by mistake time to reach the chat before the history is expected to be
    // empty.
    app.advance(1000);
    EXPECT_TRUE(SrvLobbyBusiness::chat->history().empty());
    EXPECT_EQ(alerts(), 0);
}

} // namespace
} // namespace orvex::test
