#pragma once

#include "ServerAppFixture.h"
#include "runtime/display/Container.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

namespace orvex::test {

// A registered player in the lobby of the in-process server, the start-up
// and the first-colour store out of the way, for the screens the side menu
// and the lobby open.
class LobbyScreensFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Opens the side menu and taps one of its entries.
    void tapMenuEntry(const std::string& name);
    void tap(const std::shared_ptr<runtime::Node>& node);
    void pressBack();
    // Another player, logged in through the client library and standing in the lobby room.
    netclient::Client& lobbyPeer(const std::string& name);
    // The stage at another size, laid out again.
    void resize(int width, int height);
    // The language file by its code ("ru_RU"), in place of the one loaded.
    void useLanguage(const std::string& code);
    static std::string text(const std::shared_ptr<runtime::Node>& in, std::string_view path);
    bool onTop(const std::shared_ptr<runtime::Node>& node);

    ServerAppFixture app;
    std::vector<std::unique_ptr<netclient::Client>> peers;

    void TearDown() override;
};

} // namespace orvex::test
