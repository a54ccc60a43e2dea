#pragma once

#include "netclient/TypedValue.h"
#include "server/match/MatchResult.h"
#include "server/match/Outgoing.h"

#include <string_view>

namespace server::match {

// The match's one way out: the server implements it. Calls come from inside
// the match's own operations and timers; a listener that wants to remove the
// match (after finished(), say) defers that until the call has returned.
class MatchListener {
public:
    virtual ~MatchListener() = default;
    // Room means both seats and every spectator; a seat emptied by leaving
    // is never addressed again.
    virtual void send(const Outgoing& message) = 0;
    virtual void roomVariable(std::string_view name, const netclient::TypedValue& value) = 0;
    // A change of a user's coins: the bet when the room fills, a refill.
    virtual void coinsChanged(int userId, int delta) = 0;
    // Just before "step.end" leaves: the moment for "lobby.actionCompleted".
    virtual void ending(const MatchResult& result) = 0;
    // After "step.end" and "$GS" "FINISHED": rewards, ranking, back to the lobby.
    virtual void finished(const MatchResult& result) = 0;
};

} // namespace server::match
