#pragma once

#include "netclient/TypedObject.h"
#include "server/match/DropRequest.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace server::match::test {

// The board as a client builds it from nothing but the messages it receives
// and its own moves, written from the client's rules on its own (it shares
// no code with the server's board), so that the two can be compared.
class ClientReplica {
public:
    void receive(std::string_view command, const netclient::TypedObject& payload);
    // The client plays its own move at once; the server never echoes it.
    void ownMove(const DropRequest& request);

    std::vector<std::string> status() const;
    const std::vector<std::string>& lastTurnStatus() const { return lastTurn_; }
    int turns() const { return turns_; }

private:
    void play(int c, int p, const std::optional<int>& type, const std::optional<int>& r,
              const std::optional<int>& nr, const std::optional<int>& nc, const std::optional<int>& d);
    void removeScored(const netclient::TypedObject& body);
    void reverseAll();
    void fallIfFloating();

    std::array<std::vector<int>, 7> cols_{};
    bool floating_ = false;
    std::vector<std::string> lastTurn_;
    int turns_ = 0;
};

} // namespace server::match::test
