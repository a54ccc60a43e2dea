/*
 * Drives the friends screen and the invitation pop-ups of a running app against an in-process
 * server, with further players logged in through the bare client library. The fixture signs such
 * players up and keeps them polled by the app's runtime, so a single loop moves app, server and
 * peers. Tests tap the art or call the controller, run the loop until an expected state is
 * reached, and then compare what the app shows, what a peer heard and what the server stored. The
 * order matters: a peer must be signed up before it is befriended or challenged, and pop-ups left
 * on the top layer must be removed before a later lookup by name.
 */
#include "orvex/views/FriendsView.h"

#include "LobbyScreensFixture.h"
#include "Piece.h"
#include "ScreenSnapshot.h"
#include "netclient/Client.h"
#include "netclient/TypedValue.h"
#include "orvex/views/GameView.h"
#include "orvex/views/PopUpAlertView.h"
#include "runtime/art/Loader.h"
#include "runtime/display/TextField.h"
#include "server/Room.h"
#include "server/Zone.h"

#include <gtest/gtest.h>
#include <list>

namespace orvex::test {
namespace {

using netclient::ClientEvent;
using netclient::EventType;
using netclient::TypedObject;

// A second player through the client library alone: what it hears, in order.
struct Peer {
    // The listener captures this, so a Peer must stay at one address for as long as its client can
    // raise events.
    explicit Peer(ServerAppFixture& app)
        : client(app.dataRoot / "data") {
        client.addEventListener(EventType::ExtensionResponse, this,
                                [this](const ClientEvent& e) { heard.emplace_back(e.command, e.params); });
    }
    // The name must match exactly, letter case included. An answer is sent as
    // "room.inviteResponse" but heard as "room.inviteresponse", and looking for the sent spelling
    // would find nothing.
    std::vector<TypedObject> answers(const std::string& command) const {
        std::vector<TypedObject> out;
        for (const auto& [name, params] : heard) {
            if (name == command) {
                out.push_back(params);
            }
        }
        return out;
    }
    // The lobby is a joined room too, so having a room is not enough; before the first join there
    // is none, which counts as no.
    bool inGameRoom() const { return client.lastJoinedRoom() && client.lastJoinedRoom()->isGame(); }
    // Sends the invitation as a raw message, without the app's challenge pop-up. The zone travels
    // under "ty" and is an index into the table the app reads with zones->at.
    void invite(const std::string& nick, int zone, int coins, int zibs) {
        TypedObject params;
        params.putTextArray("invitees", {nick});
        params.putInt("ty", zone);
        params.putInt("coins", coins);
        params.putInt("zibs", zibs);
        client.sendExtension("room.invite", &params);
    }
    // The inviter's nickname says which invitation is being answered, so it has to be the name the
    // invitation came with.
    void answer(const std::string& inviter, bool yes) {
        TypedObject params;
        params.putText("inviter", inviter);
        params.putBool("response", yes);
        client.sendExtension("room.inviteResponse", &params);
    }

    netclient::Client client;
    std::vector<std::pair<std::string, TypedObject>> heard;
};

// The app's player in the lobby of the in-process server, and other players
// through the client library, each registered with its nickname.
class FriendsViewTest : public LobbyScreensFixture {
protected:
    static constexpr const char* me = "screenplayer";

    // The base has to start the app first, because the controller is borrowed from its root. The
    // raw pointer owns nothing.
    void SetUp() override {
        LobbyScreensFixture::SetUp();
        controller = app.root()._srv.get();
    }

    void TearDown() override {
        // The runtime was given plain pointers to these clients. The peers outlive this method and
        // die with the fixture, so they are taken off the poll list here, while app.runtime can
        // still be used.
        for (auto& other : others) {
            app.runtime->removePollable(&other.client);
        }
        LobbyScreensFixture::TearDown();
    }

    // Signs a new player up in two logins: the first carries the newUser object and is followed by
    // saving the nickname, the second is a plain one that ends with a joined room. Failed waits
    // are reported with EXPECT, since the ASSERT macros need a function returning void. The
    // reference stays good when more peers are added, because list elements do not move.
    Peer& peer(const std::string& name) {
        auto& p = others.emplace_back(app);
        // The client must be polled before the waits below, which depend on its network events
        // being handled while the app runs.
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
        // The save is given a fixed stretch of time instead of a condition, and has to be through
        // before the logout ends the session.
        app.advance(500);
        p.client.logout();
        app.advance(500);
        TypedObject plain;
        plain.putText("pl", "ORVEX");
        plain.putBool("plLogin", true);
        p.client.login(name, "pw-" + name + "-secret", "", &plain);
        // Waiting for a room, not just for the login, means the peer can be invited as soon as
        // this returns.
        EXPECT_TRUE(app.runUntil([&] { return p.client.lastJoinedRoom() != nullptr; }));
        return p;
    }

    // Points into the live friend list, so the result must not be kept across a step that may
    // change the list. The tests ask again inside each wait for that reason.
    const MyFriendObject* listed(const std::string& nick) {
        for (const auto& f : SrvController::rootLink.LIST_FRIENDS) {
            if (f.nickname == nick) {
                return &f;
            }
        }
        return nullptr;
    }

    // Waits for the friend to be listed and online, so the peer must be logged in already. A
    // failed ASSERT leaves just this helper, and the calling test goes on.
    void befriend(const std::string& nick) {
        controller->addFriend(nick);
        ASSERT_TRUE(app.runUntil([&] { return listed(nick) && listed(nick)->online; }));
    }

    // Asks the server's own store, not the app's list. Both accounts must exist, as the lookups
    // are dereferenced unchecked. The order of the names is passed on, which lets a test ask for
    // both directions of one friendship.
    bool friendsInDatabase(const std::string& a, const std::string& b) {
        auto& accounts = app.server->accounts();
        return app.server->modules().context().friends.areFriends(accounts.findByName(a)->id,
                                                                  accounts.findByName(b)->id);
    }

    FriendsView& screen() { return *app.root().FRIENDS; }
    // Looks among the direct children of the screen's art; deeper nodes need findPath with a
    // dotted path, as in row.
    std::shared_ptr<runtime::Node> part(const char* name) { return screen()._art->childByName(name); }
    // The fixed wait lets the screen open and fill before its parts are looked up or tapped.
    void openScreen() {
        app.root().onBtnFriendsClick();
        app.advance(1500);
    }
    // Gives null for a page that is not there and for an index past its last row. nicksShown
    // relies on this to stop: with two friends, rows 0 and 1 are read and row 2 ends the loop.
    std::shared_ptr<runtime::Container> row(int page, int index) {
        const auto holder = std::dynamic_pointer_cast<runtime::Container>(
            screen()._art->findPath("itemsContainer.page" + std::to_string(page)));
        return holder && static_cast<std::size_t>(index) < holder->numChildren()
                   ? std::dynamic_pointer_cast<runtime::Container>(
                         holder->childAt(static_cast<std::size_t>(index)))
                   : nullptr;
    }
    std::vector<std::string> nicksShown() {
        std::vector<std::string> out;
        for (int i = 0; row(0, i); ++i) {
            out.push_back(text(row(0, i), "nick"));
        }
        return out;
    }
    // Children are drawn in order, so the search runs backwards and finds the uppermost clip of
    // that name. With two invitations open this is the later one. If the match is not a Clip the
    // result is null, and nothing below it is tried.
    std::shared_ptr<runtime::Clip> topClip(const std::string& name) {
        const auto& children = app.root()._clipTop->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->name() == name) {
                return std::dynamic_pointer_cast<runtime::Clip>(*it);
            }
        }
        return nullptr;
    }
    // False also while there is no room at all, as between leaving one and joining the next. Waits
    // for the lobby therefore test ROOM as well.
    bool inGameRoom() { return controller->ROOM && controller->ROOM->isGame(); }
    std::size_t sent(const std::string& command) const {
        // The closing quote belongs to the text looked for, so a count of "room.invite" does not
        // take in "room.inviteResponse".
        return app.clientLines("send >> {m: \"ext\", cmd: \"" + command + "\"").size();
    }
    // From the friend's row: the challenge pop-up with one step up on each
    // setting, then its challenge button. Returns the stake and pieces chosen.
    std::pair<int, int> challengeFromRow(int index) {
        tap(row(0, index));
        const auto alert = topClip("alert");
        EXPECT_TRUE(alert);
        // EXPECT does not stop the function and ASSERT cannot be used where a value is returned,
        // so a missing pop-up is caught here before it is dereferenced.
        if (!alert) {
            return {0, 0};
        }
        for (const char* step : {"btnCoinsUp", "btnHuntUp", "btnScenarioUp"}) {
            tap(alert->childByName(step));
        }
        // Read before the challenge button is tapped, as that tap hands over to the match screen.
        // The values come from the labels, so the tests hold whatever the step sizes are.
        const std::pair chosen{std::stoi(text(alert, "coins")), std::stoi(text(alert, "zibsToWin"))};
        tap(alert->childByName("btnGo"));
        return chosen;
    }

    SrvController* controller = nullptr;
    // A list, because its elements keep their addresses: the runtime holds pointers to the
    // clients, each listener holds its Peer, and tests keep references while adding another.
    std::list<Peer> others;
};

TEST_F(FriendsViewTest, TheInvitedPlayerSeesNameStakeAndZoneAndYesTakesThemToTheInvitersRoom) {
    auto& bob = peer("bobplayer");
    bob.invite(me, 3, 150, 20);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != nullptr; }));
    const auto alert = topClip("alert");
    const auto message = text(alert, "txt");
    // The zone's name is taken from the app's own table at the index that was sent, so the test
    // does not depend on its wording.
    for (const auto& part : std::vector<std::string>{"bobplayer", "150", app.root().zones->at(3)->name}) {
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    }
    // "ZZ" is the mark the zone's name replaces in the text; finding it would mean the replacement
    // did not happen.
    EXPECT_EQ(message.find("ZZ"), std::string::npos);
    tap(alert->childByName("btn01"));
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "answering closes the pop-ups";
    // The room change and the inviter's answer reach two different clients, so neither is taken to
    // come first and both are awaited.
    ASSERT_TRUE(app.runUntil([&] { return inGameRoom() && !bob.answers("room.inviteresponse").empty(); }));
    EXPECT_TRUE(bob.answers("room.inviteresponse").front().getBool("response"));
    EXPECT_EQ(controller->ROOM->id(), bob.client.lastJoinedRoom()->id());
}

TEST_F(FriendsViewTest, ANoTellsTheInviterWhoGoesBackToTheLobby) {
    auto& bob = peer("bobplayer");
    controller->roomInvite("bobplayer", 50, 5, 0);
    // The controller is called directly here, so the waiting flag and pop-up that go with a
    // challenge are set up by hand.
    app.root().WAITING_INVITATION = true;
    app.root().showWaitingForAnswer();
    // Waits for the inviter's own game room too, so that the return to the lobby checked at the
    // end is a real change of room.
    ASSERT_TRUE(app.runUntil([&] { return !bob.answers("room.invite").empty() && inGameRoom(); }));
    bob.answer(me, false);
    ASSERT_TRUE(app.runUntil([&] { return !app.root().WAITING_INVITATION; }));
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("INVITATION_REJECT")), texts.end());
    EXPECT_FALSE(topClip("popup"));
    // ROOM is tested as well, since a moment without any room would otherwise pass for the lobby.
    ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !inGameRoom(); })) << "back in the lobby";
}

// The close button must send a refusal and not merely hide the pop-up, or the inviter would be
// left waiting.
TEST_F(FriendsViewTest, ClosingTheInvitationIsANo) {
    auto& bob = peer("bobplayer");
    bob.invite(me, 2, 50, 5);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != nullptr; }));
    tap(topClip("alert")->childByName("btnClose"));
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    ASSERT_TRUE(app.runUntil([&] { return !bob.answers("room.inviteresponse").empty(); }))
        << "the inviter does not wait on";
    EXPECT_FALSE(bob.answers("room.inviteresponse").front().getBool("response"));
    EXPECT_FALSE(inGameRoom());
}

TEST_F(FriendsViewTest, EachInvitationPopUpAnswersItsOwnInviter) {
    auto& bob = peer("bobplayer");
    auto& carl = peer("carlplayer");
    bob.invite(me, 2, 50, 5);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != nullptr; }));
    const auto first = topClip("alert");
    carl.invite(me, 4, 50, 5);
    // The second pop-up has the same name as the first, so its arrival shows as a different clip
    // on top.
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != first; }));
    // The controller remembers a single inviter, by now the second. An answer built from that
    // field would go to carlplayer, so the pop-up has to know its own.
    EXPECT_EQ(controller->INVITATION_INVITER, "carlplayer") << "the latest inviter is still kept";
    // Yes on the first pop-up, under the second.
    auto popUp = *first->field<std::shared_ptr<PopUpAlertView>>("popUp");
    runtime::Event yes("tap");
    // The first pop-up lies under the second, so its callback is called directly. The event's
    // current target tells it which button was meant.
    yes.setCurrentTarget(first->childByName("btn01").get());
    popUp->callback(yes);
    EXPECT_TRUE(app.root()._clipTop->children().empty());
    // One yes settles both invitations: the inviter accepted hears true, and the other hears false
    // without its pop-up being touched.
    ASSERT_TRUE(app.runUntil([&] {
        return !bob.answers("room.inviteresponse").empty() && !carl.answers("room.inviteresponse").empty();
    }));
    EXPECT_TRUE(bob.answers("room.inviteresponse").front().getBool("response")) << "the first inviter's yes";
    EXPECT_FALSE(carl.answers("room.inviteresponse").front().getBool("response"));
    ASSERT_TRUE(app.runUntil([&] { return inGameRoom(); }));
    EXPECT_EQ(controller->ROOM->id(), bob.client.lastJoinedRoom()->id());
}

// The push is handed straight to the controller, with no inviter on the server behind it. Zone 42
// has no entry in the table, and the markup in the name has to show up letter for letter in the
// text.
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
    // Emptied so that the line looked for next can only come from the tap.
    app.clientLog.clear();
    tap(alert->childByName("btn00"));
    EXPECT_TRUE(app.clientLogged("room.inviteResponse")) << "the answer still goes";
    EXPECT_FALSE(app.root().LOCAL_DEBUG_MODE) << "nothing the server sends turns the debug switch on";
}

TEST_F(FriendsViewTest, AChallengeFromAFriendsRowReachesTheFriendAndYesSeatsBothWithItsSettings) {
    auto& bob = peer("bobplayer");
    befriend("bobplayer");
    openScreen();
    const auto [coins, pieces] = challengeFromRow(0);
    EXPECT_TRUE(app.root().WAITING_INVITATION);
    // The challenge's room opens the match screen, whose own pop-up waits for the answer.
    EXPECT_EQ(text(app.root().GAME->_art, "popupWaitUsers.txt"),
              app.root().lang("WAITING_FOR_FRIEND_ANSWER"));
    EXPECT_TRUE(app.root().GAME->_art->findPath("popupWaitUsers")->visible());
    ASSERT_TRUE(app.runUntil([&] { return !bob.answers("room.invite").empty(); }));
    const auto invitation = bob.answers("room.invite").front();
    EXPECT_EQ(invitation.getText("inviter"), me);
    EXPECT_EQ(invitation.getInt("coins"), coins);
    // The challenge opens on zone 0, and the single tap on btnScenarioUp in challengeFromRow makes
    // it 1.
    EXPECT_EQ(invitation.getInt("ty"), 1);
    bob.answer(me, true);
    // The peer's seat and the app's cleared flag arrive separately, and the checks below need
    // both.
    ASSERT_TRUE(app.runUntil([&] { return bob.inGameRoom() && !app.root().WAITING_INVITATION; }));
    ASSERT_TRUE(inGameRoom());
    EXPECT_EQ(controller->ROOM->id(), bob.client.lastJoinedRoom()->id());
    // Read from the server's room itself, which shows that the values picked in the pop-up
    // survived the whole way and not just that the app still displays them.
    const auto& settings = app.server->modules().rooms().gameRoom(controller->ROOM->id())->settings();
    EXPECT_EQ(settings.bet, coins);
    EXPECT_EQ(settings.piecesToWin, pieces);
    EXPECT_EQ(settings.zone, 1);
    EXPECT_FALSE(screen()._art->visible()) << "the friends screen closes for the match";
    EXPECT_FALSE(topClip("popup"));
}

TEST_F(FriendsViewTest, TheScreenAddsEditsAndDeletesFriendsInTheServersDatabase) {
    // The references are not needed: these calls are made so that the two nicknames exist on the
    // server and can be added.
    peer("bobplayer");
    peer("carlplayer");
    openScreen();
    EXPECT_EQ(screen().MAX_PAGE, 0);
    // Types a nickname into the add pop-up and confirms it. The ASSERTs leave just the lambda, so
    // the wait after each call is what stops the test on a failure.
    const auto add = [&](const std::string& typed) {
        tap(part("btnAddFriend"));
        const auto alert = topClip("alert");
        ASSERT_TRUE(alert);
        const auto input = std::dynamic_pointer_cast<runtime::TextField>(alert->findPath("textInput.txt"));
        ASSERT_TRUE(input);
        input->setText(typed);
        tap(alert->childByName("btn00"));
    };
    add("BobPlayer");
    ASSERT_TRUE(app.runUntil([&] { return listed("bobplayer") != nullptr; }))
        << "a nick is asked in lower case";
    add("carlplayer");
    ASSERT_TRUE(app.runUntil([&] { return nicksShown().size() == 2; })) << "the open screen follows the list";
    EXPECT_EQ(nicksShown(), (std::vector<std::string>{"bobplayer", "carlplayer"}));
    EXPECT_TRUE(friendsInDatabase(me, "bobplayer") && friendsInDatabase(me, "carlplayer"));
    add("nobodyplayer");
    // An unknown nickname changes nothing in the list that could be waited for, so the answer gets
    // a fixed time.
    app.advance(500);
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("msgServer28")), texts.end())
        << "an unknown nick is told";
    EXPECT_EQ(nicksShown().size(), 2u);
    // The message for the unknown nickname is still on the top layer and is removed before the
    // screen is used again.
    app.root().removeBackground(*app.root()._clipTop);

    openScreen();
    // In edit mode a tap on a row marks it for deletion; outside it the same tap opens the
    // challenge.
    tap(part("btnEditList"));
    ASSERT_TRUE(row(0, 0) && row(0, 0)->childByName("radioButton")->visible()) << "the rows can be chosen";
    tap(row(0, 0));
    tap(part("btnDelete"));
    ASSERT_TRUE(app.runUntil([&] { return listed("bobplayer") == nullptr; }));
    EXPECT_FALSE(friendsInDatabase(me, "bobplayer"));
    EXPECT_FALSE(friendsInDatabase("bobplayer", me)) << "a friendship goes on both sides";
    EXPECT_TRUE(friendsInDatabase(me, "carlplayer"));
    // The database can change before the screen does, so the rows are awaited separately.
    ASSERT_TRUE(app.runUntil([&] { return nicksShown() == std::vector<std::string>{"carlplayer"}; }));
    EXPECT_FALSE(row(0, 0)->childByName("radioButton")->visible()) << "the list is out of its edit mode";

    // A choice given up with cancel removes nobody.
    tap(part("btnEditList"));
    tap(row(0, 0));
    tap(part("btnCancel"));
    app.advance(1000);
    EXPECT_TRUE(friendsInDatabase(me, "carlplayer"));
    // The log was not cleared in this test, so the one message is the deletion of bobplayer and
    // the cancelled choice added none.
    EXPECT_EQ(sent("lobby.removeFriends"), 1u);
}

TEST_F(FriendsViewTest, ADoubleTapOnYesAnswersOnce) {
    auto& bob = peer("bobplayer");
    bob.invite(me, 2, 50, 5);
    ASSERT_TRUE(app.runUntil([&] { return topClip("alert") != nullptr; }));
    app.clientLog.clear();
    const auto yes = topClip("alert")->childByName("btn01");
    // Both taps are queued before the runtime runs again, so the second is already waiting when
    // the first is handled.
    app.runtime->queueTapOn(*yes);
    app.runtime->queueTapOn(*yes);
    ASSERT_TRUE(app.runUntil([&] { return bob.inGameRoom() && inGameRoom(); }));
    // Runs on after the match has opened, so that a second answer would have time to show up in
    // the counts.
    app.advance(1000);
    EXPECT_EQ(sent("room.inviteResponse"), 1u);
    EXPECT_EQ(bob.answers("room.inviteresponse").size(), 1u);
    EXPECT_TRUE(app.root()._clipTop->children().empty())
        << "nothing the second tap opened stays over the match";
}

// The taps are queued together, and the tap alone leads into a match with no pop-up in between.
// Sending the request twice would show as a count of 2.
TEST_F(FriendsViewTest, ADoubleTapOnPlayNowAsksForOneMatch) {
    openScreen();
    app.clientLog.clear();
    app.runtime->queueTapOn(*part("btnPlayNow"));
    app.runtime->queueTapOn(*part("btnPlayNow"));
    ASSERT_TRUE(app.runUntil([&] { return inGameRoom(); }));
    app.advance(1000);
    EXPECT_EQ(sent("room.playScenario"), 1u);
    EXPECT_FALSE(screen()._art->visible());
}

TEST_F(FriendsViewTest, TheChallengeShowsTheFriendsSkinAsALivePiece) {
    peer("bobplayer");
    befriend("bobplayer");
    // The skin is written into the app's own copy of the list, and before the pop-up opens, so
    // that the pop-up finds it there.
    for (auto& f : SrvController::rootLink.LIST_FRIENDS) {
        f.zibSkin = "assets/collections/items/pirate";
    }
    app.root().onPlayNowClick();
    const auto alert = topClip("alert");
    ASSERT_TRUE(alert);
    app.advance(1000);
    // Follows the nesting step by step: the image holder contains a loader, the loader's content
    // is a container, and its single child must be a Piece.
    auto img = std::dynamic_pointer_cast<runtime::Container>(alert->findPath("opponentSkin.img"));
    ASSERT_NE(img, nullptr);
    auto loader = std::dynamic_pointer_cast<runtime::Loader>(img->childAt(0));
    ASSERT_TRUE(loader && loader->loaded());
    auto content = std::dynamic_pointer_cast<runtime::Container>(loader->content());
    ASSERT_TRUE(content && content->numChildren() == 1);
    EXPECT_NE(std::dynamic_pointer_cast<app::Piece>(content->childAt(0)), nullptr)
        << "a piece wearing the skin, not the bare skin file";
    ScreenSnapshot shot(app.runtime->stage(), "friends-opponent-skin");
    EXPECT_TRUE(shot.drawnAt(*content->childAt(0)));
}

TEST_F(FriendsViewTest, AFriendWhoGoesBeforeAnsweringIsANoAndShowsOffline) {
    auto& bob = peer("bobplayer");
    befriend("bobplayer");
    openScreen();
    challengeFromRow(0);
    ASSERT_TRUE(app.runUntil([&] { return !bob.answers("room.invite").empty(); }));
    // No answer is sent at all: the lost connection itself has to end the app's wait, with the
    // same message as a refusal.
    bob.client.disconnect();
    ASSERT_TRUE(app.runUntil([&] { return !app.root().WAITING_INVITATION; })) << "nobody waits for ever";
    const auto texts = app.topTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), app.root().lang("INVITATION_REJECT")), texts.end());
    EXPECT_FALSE(topClip("popup"));
    ASSERT_TRUE(app.runUntil([&] { return controller->ROOM && !inGameRoom(); })) << "back in the lobby";
    // The offline mark comes separately from the refusal, so it has its own wait.
    ASSERT_TRUE(app.runUntil([&] { return listed("bobplayer") && !listed("bobplayer")->online; }));
    // The refusal is still showing; it is removed so that the alert read at the end is the one
    // opened by the tap on the row.
    app.root().removeBackground(*app.root()._clipTop);
    openScreen();
    EXPECT_FALSE(row(0, 0)->childByName("onLineIco")->visible());
    tap(row(0, 0));
    EXPECT_EQ(text(topClip("alert"), "txt"), app.root().lang("FRIEND_NOT_ONLINE_MSG"));
}

// What each language shows of the friends screen, both frames of the challenge
// pop-up and the invitation, drawn to the build tree for a person to look at.
TEST_F(FriendsViewTest, SnapshotsShowFriendsOnlineAndOfflineTheChallengeAndTheInvitation) {
    peer("bobplayer");
    befriend("bobplayer");
    auto& carl = peer("carlplayer");
    befriend("carlplayer");
    // Disconnected after being befriended, so the friend stays in the list and the screen shows
    // one row of each state.
    carl.client.disconnect();
    ASSERT_TRUE(app.runUntil([&] { return !listed("carlplayer")->online; }));
    resize(450, 800);
    for (const std::string language : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        openScreen();
        app.advance(2000);
        {
            ScreenSnapshot shot(app.runtime->stage(), "friends-" + language);
            EXPECT_EQ(nicksShown(), (std::vector<std::string>{"bobplayer", "carlplayer"}));
            EXPECT_TRUE(shot.drawnAt(*row(0, 0)) && shot.drawnAt(*row(0, 1)));
            EXPECT_TRUE(shot.drawnAt(*row(0, 0)->childByName("onLineIco"))) << "online";
            EXPECT_FALSE(row(0, 1)->childByName("onLineIco")->visible()) << "offline";
            for (const char* label :
                 {"logoFriends", "btnAddFriend", "btnEditList", "btnPlayNow", "btnClose"}) {
                EXPECT_TRUE(shot.drawnAt(*part(label))) << label;
            }
            EXPECT_EQ(text(part("btnPlayNow"), "txt0"), app.root().lang("PLAY_NOW"));
            // Comparing with an empty list, not just testing for emptiness, makes a failure print
            // the texts that were cut.
            EXPECT_EQ(ScreenSnapshot::cutTexts(*screen()._art), std::vector<std::string>{});
        }
        tap(row(0, 0));
        {
            const auto alert = topClip("alert");
            ASSERT_TRUE(alert);
            app.advance(1000);
            ScreenSnapshot shot(app.runtime->stage(), "friends-challenge-" + language);
            EXPECT_EQ(text(alert, "userTxt"), "bobplayer");
            EXPECT_EQ(text(alert, "zoneName"), app.root().zones->at(0)->name);
            for (const char* drawn : {"btnGo", "zoneContainer", "btnCoinsUp", "btnHuntDown", "btnClose"}) {
                EXPECT_TRUE(shot.drawnAt(*alert->childByName(drawn))) << drawn;
            }
            EXPECT_EQ(ScreenSnapshot::cutTexts(*alert), std::vector<std::string>{});
        }
        // The pop-up and the screen are cleared away before the next picture, so that topClip
        // finds the new pop-up and nothing is drawn over it.
        app.root().removeBackground(*app.root()._clipTop);
        screen().onBtnClose();
        app.root().onPlayNowClick();
        {
            const auto alert = topClip("alert");
            ASSERT_TRUE(alert);
            app.advance(1000);
            ScreenSnapshot shot(app.runtime->stage(), "friends-opponent-" + language);
            // With carlplayer offline, bobplayer is the one opponent that can be offered, which
            // makes the expected name certain.
            EXPECT_EQ(text(alert, "userTxt"), "bobplayer") << "the one friend online";
            for (const char* drawn : {"btnGo", "btnRandom", "btnClose"}) {
                EXPECT_TRUE(shot.drawnAt(*alert->childByName(drawn))) << drawn;
            }
            EXPECT_EQ(ScreenSnapshot::cutTexts(*alert), std::vector<std::string>{});
        }
        app.root().removeBackground(*app.root()._clipTop);
        TypedObject push;
        push.putText("inviter", "bobplayer");
        push.putInt("coins", 150);
        push.putInt("players", 2);
        push.putInt("ty", 3);
        // Handed in directly, so the picture needs no peer to send an invitation and leaves no
        // answer pending on the server.
        controller->onRoomInvite(push);
        {
            const auto alert = topClip("alert");
            ASSERT_TRUE(alert);
            app.advance(1000);
            ScreenSnapshot shot(app.runtime->stage(), "friends-invitation-" + language);
            EXPECT_NE(text(alert, "txt").find("bobplayer"), std::string::npos);
            EXPECT_NE(text(alert, "txt").find(app.root().zones->at(3)->name), std::string::npos);
            for (const char* drawn : {"txt", "btn00", "btn01"}) {
                EXPECT_TRUE(shot.drawnAt(*alert->childByName(drawn))) << drawn;
            }
            EXPECT_EQ(ScreenSnapshot::cutTexts(*alert), std::vector<std::string>{});
        }
        // Leaves the top layer clear for the next language, whose pop-ups have the same name.
        app.root().removeBackground(*app.root()._clipTop);
    }
}

} // namespace
} // namespace orvex::test
