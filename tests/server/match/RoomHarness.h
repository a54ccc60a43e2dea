#pragma once

#include "server/match/Match.h"
#include "server/match/VirtualScheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace server::match::test {

// One message as a user received it.
struct Delivered {
    int userId;
    std::string command;
    netclient::TypedObject payload;
    std::int64_t at;
};

// Stands in for the server around one match: resolves audiences to users
// as the game room would, records everything, and hands each user's
// messages to whoever plays that user.
class RoomHarness : public MatchListener {
public:
    using Inbox = std::function<void(std::string_view command, const netclient::TypedObject& payload)>;

    explicit RoomHarness(MatchConfig config = defaultConfig());

    static MatchConfig defaultConfig();
    static PlayerInfo player(int userId, std::string nick);

    void send(const Outgoing& message) override;
    void roomVariable(std::string_view name, const netclient::TypedValue& value) override;
    void coinsChanged(int userId, int delta) override;
    void ending(const MatchResult& result) override;
    void finished(const MatchResult& result) override;

    // Seats two players and runs the countdown to the first turn.
    void startWith(const PlayerInfo& a, const PlayerInfo& b);
    Outcome request(int userId, std::string_view command, const netclient::TypedObject& payload = {});
    Outcome dropAs(int userId, int column);

    std::vector<Delivered> to(int userId, std::string_view command = {}) const;
    std::size_t count(std::string_view command) const;
    const Delivered* lastTo(int userId, std::string_view command) const;

    VirtualScheduler clock;
    std::unique_ptr<Match> match;
    std::vector<Delivered> delivered;
    std::vector<std::string> events; // "send <command>", "var <name>", "ending", "finished", "coins"
    std::map<std::string, netclient::TypedValue> variables;
    std::vector<std::pair<int, int>> coins;
    std::vector<MatchResult> results;
    std::vector<int> spectators;
    std::map<int, Inbox> inboxes;
};

} // namespace server::match::test
