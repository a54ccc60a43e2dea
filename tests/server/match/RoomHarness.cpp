/*
 * Runs one Match on a virtual clock and records what the match reports. A test acts through
 * startWith, request or dropAs; the match answers through the listener methods, which log to
 * events and fill the other containers. Messages are also copied per user into delivered and
 * passed to that user's inbox, which may act on them through the same clock. Time moves when the
 * test advances the clock.
 */
#include "RoomHarness.h"

namespace server::match::test {

// clock is declared before match, so it exists when Match receives it and is destroyed after it.
// The containers come later, so the listener must not be called from Match's constructor.
RoomHarness::RoomHarness(MatchConfig config)
    : match(std::make_unique<Match>(config, clock, *this)) {}

MatchConfig RoomHarness::defaultConfig() {
    MatchConfig config;
    config.owner = 1;
    config.zone = 2;
    config.subZone = 1;
    config.piecesToWin = 8;
    config.bet = 40;
    return config;
}

PlayerInfo RoomHarness::player(int userId, std::string nick) {
    PlayerInfo info;
    info.userId = userId;
    info.nick = std::move(nick);
    info.energy = 30;
    info.coins = 500;
    info.points = 150;
    for (int id = 0; id < kSpecialCount; ++id) {
        const auto special = static_cast<Special>(id);
        info.skills.push_back(Skill{1000 + id, special, 3, defaultEnergyCost(special)});
    }
    return info;
}

void RoomHarness::send(const Outgoing& message) {
    events.push_back("send " + message.command);
    std::vector<int> users;
    auto addSeat = [&](int seat) {
        if (auto user = match->userAt(seat)) {
            users.push_back(*user);
        }
    };
    switch (message.to.kind) {
    case Audience::Kind::Seat:
        addSeat(message.to.id);
        break;
    case Audience::Kind::Room:
        addSeat(0);
        addSeat(1);
        users.insert(users.end(), spectators.begin(), spectators.end());
        break;
    case Audience::Kind::Spectators:
        users = spectators;
        break;
    case Audience::Kind::User:
        users.push_back(message.to.id);
        break;
    }
    // The recipients are settled before the first inbox runs. An inbox that made the match send at
    // once would nest inside this loop, putting the newer message ahead for users still waiting.
    for (int user : users) {
        delivered.push_back({user, message.command, message.payload, clock.now()});
        if (auto inbox = inboxes.find(user); inbox != inboxes.end()) {
            inbox->second(message.command, message.payload);
        }
    }
}

void RoomHarness::roomVariable(std::string_view name, const netclient::TypedValue& value) {
    events.push_back("var " + std::string(name));
    variables[std::string(name)] = value;
}

void RoomHarness::coinsChanged(int userId, int delta) {
    events.push_back("coins");
    coins.emplace_back(userId, delta);
}

void RoomHarness::ending(const MatchResult&) {
    events.push_back("ending");
}

void RoomHarness::finished(const MatchResult& result) {
    events.push_back("finished");
    results.push_back(result);
}

// Set inboxes first, because messages sent during the countdown are not replayed. a is seated
// first and b second.
void RoomHarness::startWith(const PlayerInfo& a, const PlayerInfo& b) {
    match->seat(a);
    match->seat(b);
    clock.advance(match->config().countdownMs);
}

Outcome RoomHarness::request(int userId, std::string_view command, const netclient::TypedObject& payload) {
    return match->handle(userId, command, payload);
}

Outcome RoomHarness::dropAs(int userId, int column) {
    // An unseated user falls back to seat 0, so the request still reaches the match.
    const auto seat = match->seatOf(userId);
    return request(userId, "step.drop", DropRequest::plain(column, seat.value_or(0)).toPayload());
}

std::vector<Delivered> RoomHarness::to(int userId, std::string_view command) const {
    std::vector<Delivered> out;
    for (const auto& d : delivered) {
        if (d.userId == userId && (command.empty() || d.command == command)) {
            out.push_back(d);
        }
    }
    return out;
}

std::size_t RoomHarness::count(std::string_view command) const {
    std::size_t n = 0;
    // Counts deliveries, not sends: one room message to two seats and one spectator adds 3.
    for (const auto& d : delivered) {
        n += d.command == command ? 1 : 0;
    }
    return n;
}

// The pointer refers into delivered, so the next delivery can invalidate it.
const Delivered* RoomHarness::lastTo(int userId, std::string_view command) const {
    for (auto it = delivered.rbegin(); it != delivered.rend(); ++it) {
        if (it->userId == userId && it->command == command) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace server::match::test
