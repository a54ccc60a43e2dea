/*
 * Checks the lobby's public chat: how lines are escaped and linked, how many are kept, and how a
 * chat panel is bound. A sent line goes to the server and enters the history only when the room
 * sends it back, so the tests run the app until it arrives. The chat is reached through a static
 * pointer that each new controller replaces.
 */
#include "orvex/controllers/PublicChatController.h"

#include "ServerAppFixture.h"
#include "orvex/business/SrvLobbyBusiness.h"
#include "runtime/core/EventType.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

class PublicChatControllerTest : public ::testing::Test {
protected:
    // A player in the lobby room, whose public lines the server sends back to the room.
    SrvController& inLobby(const std::string& name) {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(app.reachLobby(name));
        auto& controller = *app.root()._srv;
        return controller;
    }

    // The parts of a chat panel the controller binds, on the lobby clip.
    std::shared_ptr<runtime::TextField> addPanel() {
        auto panel = std::make_shared<runtime::Clip>();
        // The names matter: the parts are found by paths such as panelChat.Chat.btnSend.
        panel->setName("panelChat");
        auto controls = std::make_shared<runtime::Clip>();
        controls->setName("Chat");
        auto input = std::make_shared<runtime::TextField>();
        input->setName("inputChat");
        controls->addChild(input);
        for (const char* name : {"btnSend", "btnCloseChat"}) {
            auto button = std::make_shared<runtime::Clip>();
            button->setName(name);
            controls->addChild(button);
        }
        panel->addChild(controls);
        app.root()._clipLobby->addChild(panel);
        return input;
    }

    void tap(const std::string& path) {
        auto node = app.root()._clipLobby->findPath(path);
        ASSERT_TRUE(node) << path;
        // Sent straight to the node, so the bare clips need neither size nor position.
        node->dispatchEvent(runtime::EventType::tap);
    }

    ServerAppFixture app;
};

TEST_F(PublicChatControllerTest, LinesFromTheRoomArriveEscapedAndTheLastFiftyStay) {
    auto& controller = inLobby("chatter");
    for (int i = 1; i <= 60; ++i) {
        controller.miMensajePublico("<b>line " + std::to_string(i) + "</b>");
    }
    auto& chat = *SrvLobbyBusiness::chat;
    ASSERT_TRUE(app.runUntil([&] {
        return chat.history().size() == PublicChatController::maxLines &&
               chat.history().back().find("line 60") != std::string::npos;
    }));
    EXPECT_NE(chat.history().front().find("line 11"), std::string::npos) << "lines 1 to 10 dropped";
    EXPECT_EQ(chat.history().back(), "<a href='event:chatter'>chatter: &lt;b&gt;line 60&lt;/b&gt;</a>");
    EXPECT_EQ(chat.joinedHistory().find("<b>"), std::string::npos);
}

TEST_F(PublicChatControllerTest, ANameWithQuotesCannotBreakTheLink) {
    // The name sits inside a single-quoted attribute, so an unescaped apostrophe would end the
    // link early.
    EXPECT_EQ(PublicChatController::lineOf("o'neil\"&", "a>b"),
              "<a href='event:o&apos;neil&quot;&amp;'>o&apos;neil&quot;&amp;: a&gt;b</a>");
}

TEST_F(PublicChatControllerTest, EachControllerStartsAnEmptyChat) {
    auto& first = inLobby("firstchat");
    first.miMensajePublico("hello");
    ASSERT_TRUE(app.runUntil([&] { return !SrvLobbyBusiness::chat->history().empty(); }));
    app.newController();
    // Read through the pointer again, since the chat that held "hello" belonged to the first
    // controller.
    EXPECT_TRUE(SrvLobbyBusiness::chat->history().empty());
}

TEST_F(PublicChatControllerTest, TheBoundPanelSendsItsInputAndCloses) {
    inLobby("sender");
    auto input = addPanel();
    auto& chat = *SrvLobbyBusiness::chat;
    // Has to come after addPanel, because it binds the parts that exist at that moment.
    chat.ini();
    input->setText("hi all");
    tap("panelChat.Chat.btnSend");
    // The input empties at once on sending, before the line has come back.
    EXPECT_EQ(input->text(), "");
    ASSERT_TRUE(app.runUntil([&] { return !chat.history().empty(); }));
    EXPECT_EQ(chat.history().back(), "<a href='event:sender'>sender: hi all</a>");
    tap("panelChat.Chat.btnCloseChat");
    EXPECT_FALSE(app.root()._clipLobby->childByName("panelChat")->visible());
}

} // namespace
} // namespace orvex::test
