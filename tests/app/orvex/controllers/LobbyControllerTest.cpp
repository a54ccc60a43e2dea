/*
 * Checks the bookkeeping that tells when the lobby is ready: a list of function names is set, each
 * name is marked as it finishes, and the names still unmarked are the pending ones. List and marks
 * are static, so the tests share them and the fixture installs a fresh list around each one.
 */
#include "orvex/controllers/LobbyController.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

const std::vector<std::string> lobbyNames = {"srvOnLogin",         "onUserVarsUpdate",
                                             "srvOnJoinRoom",      "onUnreadAchievements",
                                             "requestRankingInfo", "onGetListFriends"};

class LobbyControllerTest : public ::testing::Test {
protected:
    void SetUp() override { LobbyController::setFunctionsToSetLobbyAsReady(lobbyNames); }
    // An empty list takes the marks with it, so nothing carries over into a later test.
    void TearDown() override { LobbyController::setFunctionsToSetLobbyAsReady({}); }
};

TEST_F(LobbyControllerTest, AFreshListHasEveryNamePendingInOrder) {
    EXPECT_EQ(LobbyController::checkAllFunctionsToSetLobbyAsReady(), lobbyNames);
}

TEST_F(LobbyControllerTest, MarksTakeNamesOffThePendingListOnceEach) {
    LobbyController::setFunctionDone("srvOnJoinRoom");
    LobbyController::setFunctionDone("srvOnJoinRoom");
    // A name outside the list leaves no mark, so it is neither done nor pending.
    LobbyController::setFunctionDone("notOnTheList");
    EXPECT_TRUE(LobbyController::checkIfFunctionIsDone("srvOnJoinRoom"));
    EXPECT_FALSE(LobbyController::checkIfFunctionIsDone("notOnTheList"));
    EXPECT_EQ(LobbyController::checkAllFunctionsToSetLobbyAsReady(),
              (std::vector<std::string>{"srvOnLogin", "onUserVarsUpdate", "onUnreadAchievements",
                                        "requestRankingInfo", "onGetListFriends"}));
}

TEST_F(LobbyControllerTest, AllMarkedIsReadyUntilResetOrANewList) {
    for (const auto& name : lobbyNames) {
        LobbyController::setFunctionDone(name);
    }
    EXPECT_TRUE(LobbyController::checkAllFunctionsToSetLobbyAsReady().empty());
    // A reset clears the marks but keeps the list, so all six names are pending again.
    LobbyController::resetFunctionsDone();
    EXPECT_EQ(LobbyController::checkAllFunctionsToSetLobbyAsReady(), lobbyNames);
    LobbyController::setFunctionDone("srvOnLogin");
    LobbyController::setFunctionsToSetLobbyAsReady(lobbyNames);
    EXPECT_FALSE(LobbyController::checkIfFunctionIsDone("srvOnLogin")) << "a new list starts afresh";
}

TEST_F(LobbyControllerTest, WithoutAListNothingIsDoneOrPending) {
    LobbyController::setFunctionsToSetLobbyAsReady({});
    LobbyController::setFunctionDone("srvOnLogin");
    EXPECT_FALSE(LobbyController::checkIfFunctionIsDone("srvOnLogin"));
    // With no list the pending names are empty too, the same answer as when everything is done.
    EXPECT_TRUE(LobbyController::checkAllFunctionsToSetLobbyAsReady().empty());
}

} // namespace
} // namespace orvex
