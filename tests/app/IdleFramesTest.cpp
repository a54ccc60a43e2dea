/*
 * Checks that the login box and the lobby cause no redraws once they have come to rest. Both tests
 * bring up their screen, give a small renderer three seconds of virtual time for whatever is still
 * to be drawn, and then count the frames of a further ten seconds, which must be none. The same
 * renderer serves both passes, so its first drawing falls into the pass that is not counted.
 */
#include "LoginBoxController.h"
#include "orvex/controllers/LobbyController.h"
#include "orvex/controllers/ServerAppFixture.h"
#include "orvex/views/AppFixture.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

constexpr std::int64_t idleMs = 10000;

// Frames the renderer draws while the app runs for ms of virtual time, one
// frame at a time as a host would. A screen at rest must cost none.
std::uint64_t framesDrawnOver(runtime::Runtime& runtime, render::Renderer& renderer, std::int64_t ms) {
    // The renderer's counter runs on from call to call, so only the difference belongs to this
    // one.
    const std::uint64_t before = renderer.framesDrawn();
    // Rounded down to whole milliseconds: 30 frames a second give steps of 33 ms, and 10000 ms
    // then take 304 steps, or 10032 ms. The rate must not exceed 1000, or the step would be 0 and
    // the loop would not end.
    const std::int64_t frameMs = 1000 / runtime.framesPerSecond();
    for (std::int64_t elapsed = 0; elapsed < ms; elapsed += frameMs) {
        runtime.advance(frameMs);
        renderer.drawIfChanged(runtime.stage());
    }
    return renderer.framesDrawn() - before;
}

class LoginBoxIdleTest : public AppFixture {};

TEST_F(LoginBoxIdleTest, TheSettledLoginBoxDrawsNoFrame) {
    start();
    ASSERT_GE(untilMatchScreen(), 0);
    ASSERT_GE(advanceUntil([this] { return laidOut() && root()._loginBox->shows(); }, 10000), 0);
    render::Renderer renderer(1, 1);
    framesDrawnOver(rt(), renderer, 3000);
    EXPECT_GT(renderer.framesDrawn(), 0u) << "the box was drawn while it came in";
    EXPECT_EQ(framesDrawnOver(rt(), renderer, idleMs), 0u);
    EXPECT_TRUE(root()._loginBox->shows());
}

TEST(LobbyIdleTest, TheSettledLobbyDrawsNoFrame) {
    orvex::test::ServerAppFixture app;
    auto& root = app.root();
    root.platform = "ORVEX";
    root.registerMode = true;
    root.par_userName = "idler";
    root.par_pwd = "pw-idler-secret";
    root.par_lang = "en_US";
    app.newController();
    ASSERT_TRUE(app.runUntil([&] { return app.clientLogged("onNewUser >> choose a nickname"); }));
    root._srv->sendNewUser("idler");
    // An empty list means that the lobby waits for nothing more. _srv is tested first because the
    // room is read through it.
    ASSERT_TRUE(app.runUntil([&] {
        return root._srv && root._srv->LOBBY_ROOM &&
               orvex::LobbyController::checkAllFunctionsToSetLobbyAsReady().empty();
    }));
    // Past the brand intro and the first layout.
    ASSERT_TRUE(app.runUntil([&] { return root.presentationFinished() && !root._bgPresentation->shows(); }));
    render::Renderer renderer(1, 1);
    framesDrawnOver(*app.runtime, renderer, 3000);
    EXPECT_EQ(framesDrawnOver(*app.runtime, renderer, idleMs), 0u);
    EXPECT_TRUE(root._clipLobby->shows());
}

} // namespace
} // namespace app::testing
