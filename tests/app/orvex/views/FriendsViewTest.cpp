#include "orvex/views/FriendsView.h"

#include "ServerAppFixture.h"
#include "netclient/Client.h"
#include "netclient/TypedValue.h"
#include "orvex/views/GameView.h"
#include "orvex/views/PopUpAlertView.h"
#include "render/Renderer.h"
#include "runtime/display/TextField.h"
#include "server/Room.h"
#include "server/Zone.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <list>

namespace orvex::test {
namespace {

using netclient::ClientEvent;
using netclient::EventType;
using netclient::TypedObject;

// A second player through the client library alone: what it hears, in order.
struct Peer {
    explicit Peer(ServerAppFixture& app)
        : client(app.dataRoot / "data") {
        client.addEventListener(EventType::ExtensionResponse, this,
                                [this](const ClientEvent& e) { heard.emplace_back(e.command, e.params); });
    }
    std::vector<TypedObject> answers(const std::string& command) const {
        std::vector<TypedObject> out;
        for (const auto& [name, params] : heard) {
            if (name == command) {
                out.push_back(params);
            }
        }
        return out;
    }
    bool inGameRoom() const { return client.lastJoinedRoom() && client.lastJoinedRoom()->isGame(); }
    void invite(const std::string& nick, int zone, int coins, int zibs) {
        TypedObject params;
        params.putTextArray("invitees", {nick});
        params.putInt("ty", zone);
        params.putInt("coins", coins);
        params.putInt("zibs", zibs);
        client.sendExtension("room.invite", &params);
    }
    void answer(const std::string& inviter, bool yes) {
        TypedObject params;
        params.putText("inviter", inviter);
        params.putBool("response", yes);
        client.sendExtension("room.inviteResponse", &params);
    }

    netclient::Client client;
    std::vector<std::pair<std::string, TypedObject>> heard;
};

// The app's player and other players through the client library, all in
// the lobby of the in-process server.
class FriendsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr && app.root().XMLLang; }));
        controller = &app.newController();
        ASSERT_TRUE(app.logIn(*controller, "anaplayer"));
        enterLobby("anaplayer");
        ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !controller->ROOM->isGame(); }));
    }

    void TearDown() override {
        for (auto& peer : peers) {
            app.runtime->removePollable(&peer.client);
        }
    }

    void enterLobby(const std::string& name) {
        auto& zone = app.server->zone();
        zone.join(*zone.findUserByName(name), zone.lobby());
    }

    Peer& peer(const std::string& name) {
        auto& p = peers.emplace_back(app);
        app.runtime->addPollable(&p.client);
        p.client.loadConfig("srv-config.xml", true);
        EXPECT_TRUE(app.runUntil([&] { return p.client.isConnected(); }));
        TypedObject newUser;
        newUser.putText("password", "pw-" + name + "-secret");
        TypedObject params;
        params.putText("pl", "ORVEX");
        params.putObject("newUser", newUser);
        params.putBool("plLogin", true);
        p.client.login(name, "pw-" + name + "-secret", "", &params);
        EXPECT_TRUE(app.runUntil([&] { return p.client.mySelf() != nullptr; }));
        // A friend is listed by the nickname the new account saves.
        TypedObject nick;
        nick.putText("nickname", name);
        p.client.sendExtension("lobby.savenewuser", &nick);
        app.advance(500);
        p.client.logout();
        app.advance(500);
        TypedObject plain;
        plain.putText("pl", "ORVEX");
        plain.putBool("plLogin", true);
        p.client.login(name, "pw-" + name + "-secret", "", &plain);
        EXPECT_TRUE(app.runUntil([&] { return p.client.lastJoinedRoom() != nullptr; }));
        return p;
    }

    const MyFriendObject* listed(const std::string& nick) {
        for (const auto& f : SrvController::rootLink.LIST_FRIENDS) {
            if (f.nickname == nick) {
                return &f;
            }
        }
        return nullptr;
    }

    void befriend(const std::string& nick) {
        controller->addFriend(nick);
        ASSERT_TRUE(app.runUntil([&] { return listed(nick) && listed(nick)->online; }));
    }

    FriendsView& screen() { return *app.root().FRIENDS; }
    void openScreen() {
        app.root().onBtnFriendsClick();
        app.advance(1500);
    }
    std::shared_ptr<runtime::Container> row(int page, int index) {
        return std::dynamic_pointer_cast<runtime::Container>(
            screen()._art->findPath("itemsContainer.page" + std::to_string(page))
                ? std::dynamic_pointer_cast<runtime::Container>(
                      screen()._art->findPath("itemsContainer.page" + std::to_string(page)))
                      ->childAt(static_cast<std::size_t>(index))
                : nullptr);
    }
    std::shared_ptr<runtime::Clip> topClip(const std::string& name) {
        const auto& children = app.root()._clipTop->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->name() == name) {
                return std::dynamic_pointer_cast<runtime::Clip>(*it);
            }
        }
        return nullptr;
    }
    std::string text(const std::shared_ptr<runtime::Container>& clip, std::string_view path) {
        auto field = clip ? std::dynamic_pointer_cast<runtime::TextField>(clip->findPath(path)) : nullptr;
        return field ? field->text() : std::string("<none>");
    }
    void tap(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_NE(node, nullptr);
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    bool inGameRoom() { return controller->ROOM && controller->ROOM->isGame(); }
    // Draws the stage and writes it beside the other snapshots; true when something drew in the region.
    bool snapshot(const std::string& name, const runtime::Node& region) {
        const auto& stage = app.runtime->stage();
        render::Renderer renderer(static_cast<int>(stage.stageWidth()),
                                  static_cast<int>(stage.stageHeight()));
        renderer.setBackground(0x0DC4F9);
        renderer.draw(stage);
        std::filesystem::create_directories(FRIENDS_SNAPSHOT_DIR);
        EXPECT_TRUE(renderer.image().writePng(std::filesystem::path(FRIENDS_SNAPSHOT_DIR) / (name + ".png")));
        const auto box = region.boundsIn(nullptr);
        const auto sample = renderer.image().pixel(static_cast<int>(box.x + box.width / 2),
                                                   static_cast<int>(box.y + box.height / 2));
        return sample.r != 0x0D || sample.g != 0xC4 || sample.b != 0xF9;
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
    std::list<Peer> peers;
};

TEST_F(FriendsViewTest, TheInvitedPlayerSeesNameStakeAndZoneAndYesTakesThemToTheInvitersRoom) {
    auto& bob = peer("bobplayer");
    bob.invite("anaplayer", 3, 150, 20);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != nullptr; }));
    const auto alert = topClip("alert");
    const auto message = text(alert, "txt");
    for (const auto& part : std::vector<std::string>{"bobplayer", "150", app.root().zones->at(3)->name}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
    EXPECT_EQ(message.find("ZZ"), std::string::npos);
    tap(alert->childByName("btn01"));
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "answering closes the pop-ups";
    ASSERT_TRUE(app.runUntil([&] { return inGameRoom() && !bob.answers("room.inviteresponse").empty(); }));
    EXPECT_TRUE(bob.answers("room.inviteresponse").front().getBool("response"));
    EXPECT_EQ(controller->ROOM->id(), bob.client.lastJoinedRoom()->id());
}

TEST_F(FriendsViewTest, ANoTellsTheInviterWhoGoesBackToTheLobby) {
    auto& bob = peer("bobplayer");
    controller->roomInvite("bobplayer", 50, 5, 0);
    app.root().WAITING_INVITATION = true;
    app.root().showWaitingForAnswer();
    ASSERT_TRUE(app.runUntil([&] { return !bob.answers("room.invite").empty() && inGameRoom(); }));
    bob.answer("anaplayer", false);
    ASSERT_TRUE(app.runUntil([&] { return !app.root().WAITING_INVITATION; }));
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("INVITATION_REJECT")), texts.end());
    EXPECT_FALSE(topClip("popup"));
    ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !inGameRoom(); })) << "back in the lobby";
}

TEST_F(FriendsViewTest, EachInvitationPopUpAnswersItsOwnInviter) {
    auto& bob = peer("bobplayer");
    auto& carl = peer("carlplayer");
    bob.invite("anaplayer", 2, 50, 5);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != nullptr; }));
    const auto first = topClip("alert");
    carl.invite("anaplayer", 4, 50, 5);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != first; }));
    EXPECT_EQ(controller->INVITATION_INVITER, "carlplayer") << "the latest inviter is still kept";
    // Yes on the first pop-up, under the second.
    auto popUp = *first->field<std::shared_ptr<PopUpAlertView>>("popUp");
    runtime::Event yes("tap");
    yes.setCurrentTarget(first->childByName("btn01").get());
    popUp->callback(yes);
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    ASSERT_TRUE(app.runUntil([&] {
        return !bob.answers("room.inviteresponse").empty() && !carl.answers("room.inviteresponse").empty();
    }));
    EXPECT_TRUE(bob.answers("room.inviteresponse").front().getBool("response")) << "the first inviter's yes";
    EXPECT_FALSE(carl.answers("room.inviteresponse").front().getBool("response"));
    ASSERT_TRUE(app.runUntil([&] { return inGameRoom(); }));
    EXPECT_EQ(controller->ROOM->id(), bob.client.lastJoinedRoom()->id());
}

TEST_F(FriendsViewTest, AnInvitationForAZoneOutsideTheTableStillAsksAndAnswers) {
    TypedObject push;
    push.putText("inviter", "<b>bob</b>");
    push.putInt("coins", 50);
    push.putInt("players", 2);
    push.putInt("ty", 42);
    controller->onRoomInvite(push);
    const auto alert = topClip("alert");
    ASSERT_TRUE(alert);
    const auto message = text(alert, "txt");
    EXPECT_NE(message.find("<b>bob</b>"), std::string::npos) << "the name is plain text";
    EXPECT_EQ(message.find("ZZ"), std::string::npos) << "an unknown zone leaves its name empty";
    app.clientLog.clear();
    tap(alert->childByName("btn00"));
    EXPECT_TRUE(app.clientLogged("room.inviteResponse")) << "the answer still goes";
    EXPECT_FALSE(app.root().LOCAL_DEBUG_MODE) << "nothing the server sends turns the debug switch on";
}

} // namespace
} // namespace orvex::test
