/*
 * Brings the app to a quiet lobby before each test and offers the steps that the screen tests
 * share. Set-up waits for the lobby to be ready and clears away the pop-ups that open by
 * themselves; the helpers then send input, add further players, change size or language and read
 * texts. Input helpers advance the app's time themselves, because queued input takes effect only
 * as the app runs.
 */
#include "LobbyScreensFixture.h"

#include "orvex/controllers/LobbyController.h"
#include "runtime/core/EventType.h"
#include "runtime/display/InputEvent.h"
#include "runtime/display/TextField.h"
#include "server/Zone.h"

namespace orvex::test {

// The order is fixed: the store comes first, and the daily coins appear only once it has been
// cleared. Both are waited for, or they could open later over the screen under test. A fatal
// failure here makes GoogleTest skip the test body.
void LobbyScreensFixture::SetUp() {
    auto& root = app.root();
    ASSERT_TRUE(app.reachLobby("screenplayer"));
    ASSERT_TRUE(app.runUntil([&] {
        return root._srv->LOBBY_ROOM && LobbyController::checkAllFunctionsToSetLobbyAsReady().empty() &&
               root.presentationFinished() && !root._bgPresentation->visible();
    }));
    // A new account wears nothing, so the first-colour store opens over the lobby.
    ASSERT_TRUE(app.runUntil([&] { return root.STORE != nullptr; }));
    root._clipTop->removeAllChildren();
    // Then, the lobby being free, the day's coins.
    ASSERT_TRUE(app.runUntil([&] { return root._clipTop->childByName("dailyPopUp") != nullptr; }));
    root._clipTop->removeAllChildren();
}

void LobbyScreensFixture::TearDown() {
    // The runtime holds plain pointers to the clients, so they are taken out before the fixture
    // destroys them.
    for (auto& peer : peers) {
        app.runtime->removePollable(peer.get());
    }
}

void LobbyScreensFixture::tapMenuEntry(const std::string& name) {
    app.root().onOpenMenu();
    // Gives the menu time to open before its entry is tapped.
    app.advance(600);
    tap(app.root()._menuMobile->childByName(name));
}

void LobbyScreensFixture::tap(const std::shared_ptr<runtime::Node>& node) {
    // A fatal assertion leaves only this function: the failure is recorded, but the calling test
    // carries on.
    ASSERT_NE(node, nullptr);
    app.runtime->queueTapOn(*node);
    app.advance(100);
}

void LobbyScreensFixture::pressBack() {
    app.runtime->queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::back));
    app.advance(100);
}

netclient::Client& LobbyScreensFixture::lobbyPeer(const std::string& name) {
    // Each client is a heap object owned by peers, so the returned reference stays valid when more
    // are added.
    auto& peer = *peers.emplace_back(std::make_unique<netclient::Client>(app.dataRoot / "data"));
    app.runtime->addPollable(&peer);
    peer.loadConfig("srv-config.xml", true);
    EXPECT_TRUE(app.logIn(peer, name));
    auto& zone = app.server->zone();
    // Places the user in the lobby on the server side, without a join request from the client.
    zone.join(*zone.findUserByName(name), zone.lobby());
    return peer;
}

void LobbyScreensFixture::resize(int width, int height) {
    app.runtime->stage().resize(width, height);
    app.advance(50);
    // Asks for the layout directly instead of relying on the stage's own resize handling, then
    // lets it settle.
    app.root().handleResize(true);
    app.advance(600);
}

void LobbyScreensFixture::useLanguage(const std::string& code) {
    app.useLanguage(code);
    app.root().LANGUAGE = code;
}

std::string LobbyScreensFixture::text(const std::shared_ptr<runtime::Node>& in, std::string_view path) {
    auto container = std::dynamic_pointer_cast<runtime::Container>(in);
    auto field =
        container ? std::dynamic_pointer_cast<runtime::TextField>(container->findPath(path)) : nullptr;
    return field ? field->text() : std::string("<none>");
}

bool LobbyScreensFixture::onTop(const std::shared_ptr<runtime::Node>& node) {
    // Being in _clipTop and visible is enough; the node need not be the front one.
    return node && node->visible() && app.root()._clipTop->indexOf(node.get()).has_value();
}

} // namespace orvex::test
