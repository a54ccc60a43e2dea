/*
 * Runs the app against a local server, stops that server once connected, and checks the alert for
 * a lost connection: its texts, and that its button starts one connection attempt however soon it
 * is tapped again.
 */
#include "orvex/controllers/ServerAppFixture.h"
#include "runtime/display/Container.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orvex::test {
namespace {

bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ConnectionLostAlert, ShowsItsTextsAndItsOkAsksForOneConnection) {
    ServerAppFixture app;
    ASSERT_TRUE(app.runUntil([&] { return app.root().XMLLang != nullptr; }));
    auto& controller = app.newController();
    ASSERT_TRUE(app.runUntil([&] { return controller.srv->isConnected(); }));
    app.stopServer();
    ASSERT_TRUE(app.runUntil([&] { return !controller.srv->isConnected(); }));
    app.advance(100);

    // Empties the layer first, so the texts and the alert found below come from
    // showConnectionLost() alone.
    app.root()._clipTop->removeAllChildren();
    app.root().showConnectionLost();
    const auto texts = app.topTexts();
    EXPECT_TRUE(shows(texts, app.root().lang("LOST_CONNECTION_3")));
    EXPECT_TRUE(
        shows(texts, app.root().lang("LOST_CONNECTION_0") + " " + app.root().lang("LOST_CONNECTION_1")));

    const auto alert =
        std::dynamic_pointer_cast<runtime::Container>(app.root()._clipTop->childByName("alert"));
    ASSERT_NE(alert, nullptr);
    const auto ok = alert->childByName("btnUnique");
    ASSERT_NE(ok, nullptr);
    // Drops the lines of the first connection, so the count covers only what the tap causes.
    app.clientLog.clear();
    app.runtime->queueTapOn(*ok);
    app.advance(100);
    EXPECT_EQ(app.clientLines("Client >> connect >> 127.0.0.1:").size(), 1u);
    EXPECT_NE(app.root()._clipTop->childByName("alert"), nullptr) << "the alert stays open";

    // The log is not cleared here, so a count still at 1 shows that the second tap added no
    // attempt.
    app.runtime->queueTapOn(*ok);
    app.advance(100);
    EXPECT_EQ(app.clientLines("Client >> connect >> 127.0.0.1:").size(), 1u)
        << "a tap while the attempt runs is ignored";
}

} // namespace
} // namespace orvex::test
