/*
 * Runs one match for two seats and its spectators, from seating to the result. Filling the second
 * seat takes the bets and starts a countdown, after which turns alternate through beginTurn. A
 * move is checked, applied to the board, forwarded, scored by cascade and closed by endMove, which
 * either finishes the match or begins the other seat's turn. Scoring, specials and board resets
 * add to playbackMs_ the time clients need to show them, and beginTurn spends that sum on the turn
 * timer. Every ending goes through finish, which stops the timers before it reports.
 */
#include "server/match/Match.h"

#include "netclient/TypedValue.h"
#include "server/match/Cascade.h"
#include "server/match/SpecialEffects.h"

#include <algorithm>

namespace server::match {

using netclient::TypedObject;
using netclient::TypedValue;

namespace {

// What the clients spend playing back a move (their step queue waits for
// each step to end), so the turn's time-out never runs out during playback.
constexpr std::int64_t kSpecialReplayMs = 6000;
constexpr std::int64_t kScoreStartMs = 500;
constexpr std::int64_t kFallBackStartMs = 3000;
constexpr std::int64_t kLineMs = 1000;
constexpr std::int64_t kSettleMs = 500;
constexpr std::int64_t kComboMs = 250;
constexpr std::int64_t kResetMs = 1000;

// Two lines in one round from a start of 500 take 500 + 2 * 1000 + 500 + 250 = 3250 ms; the last
// part is added only for two or more lines at once.
std::int64_t playbackOf(const std::vector<ScoreRound>& rounds, std::int64_t startMs) {
    std::int64_t total = startMs;
    for (const auto& round : rounds) {
        total += kLineMs * static_cast<std::int64_t>(round.lines.size()) + kSettleMs +
                 (round.combo > 1 ? kComboMs : 0);
    }
    return total;
}

std::string seatText(int seat) {
    return "seat " + std::to_string(seat);
}

} // namespace

Match::Match(MatchConfig config, Scheduler& scheduler, MatchListener& listener)
    : config_(std::move(config))
    , scheduler_(scheduler)
    , listener_(listener) {}

Match::~Match() {
    cancelTimers();
}

Outcome Match::refuse(std::string_view operation, const std::string& details) {
    return Outcome::refused("Match >> " + std::string(operation) + " >> " + details);
}

void Match::send(Audience to, std::string command, TypedObject payload) {
    listener_.send(Outgoing{to, std::move(command), std::move(payload)});
}

std::optional<int> Match::seatOf(int userId) const {
    for (int s = 0; s < 2; ++s) {
        if (seats_[s] && seats_[s]->player.userId == userId) {
            return s;
        }
    }
    return std::nullopt;
}

std::optional<int> Match::userAt(int seat) const {
    if (seat < 0 || seat > 1 || !seats_[seat]) {
        return std::nullopt;
    }
    return seats_[seat]->player.userId;
}

bool Match::isSpectator(int userId) const {
    return std::find(spectators_.begin(), spectators_.end(), userId) != spectators_.end();
}

std::vector<MatchMessages::SeatEntry> Match::seatEntries() const {
    std::vector<MatchMessages::SeatEntry> entries;
    for (int s = 0; s < 2; ++s) {
        if (seats_[s]) {
            entries.push_back({seats_[s]->player.userId, s});
        }
    }
    return entries;
}

// ---- seats, spectators, leaving

Outcome Match::seat(const PlayerInfo& player) {
    if (state_ != State::Waiting) {
        return refuse("seat", "user " + std::to_string(player.userId) + ": the room is already full");
    }
    if (player.userId < 1) {
        return refuse("seat", "user id " + std::to_string(player.userId) + " is not a user's");
    }
    if (seatOf(player.userId) || isSpectator(player.userId)) {
        return refuse("seat", "user " + std::to_string(player.userId) + " is already in the room");
    }
    // While waiting, at most seat 0 is taken, since a second player moves the state on; a seat 0
    // vacated by leave is simply filled again.
    const int s = seats_[0] ? 1 : 0;
    seats_[s] = SeatState{player, player.energy, 0, 0, player.coins, 0, false};
    // The newcomer is already in seats_, so its own entry is included in this list; the others
    // hear only about the newcomer.
    send(Audience::seat(s), "playerStatus", MatchMessages::playerStatus(false, seatEntries()));
    if (seats_[1 - s]) {
        send(Audience::seat(1 - s), "newPlayer", MatchMessages::newPlayer(s, player.userId));
    }
    if (!spectators_.empty()) {
        send(Audience::spectators(), "newPlayer", MatchMessages::newPlayer(s, player.userId));
    }
    if (seats_[0] && seats_[1]) {
        fillRoom();
    }
    return Outcome::ok();
}

Outcome Match::addSpectator(int userId) {
    if (state_ == State::Finished) {
        return refuse("addSpectator", "user " + std::to_string(userId) + ": the match is over");
    }
    if (seatOf(userId) || isSpectator(userId)) {
        return refuse("addSpectator", "user " + std::to_string(userId) + " is already in the room");
    }
    spectators_.push_back(userId);
    send(Audience::user(userId), "addSpectator", MatchMessages::playerStatus(true, seatEntries()));
    return Outcome::ok();
}

Outcome Match::leave(int userId) {
    if (isSpectator(userId)) {
        spectators_.erase(std::find(spectators_.begin(), spectators_.end(), userId));
        return Outcome::ok();
    }
    const auto s = seatOf(userId);
    if (!s) {
        return refuse("leave", "user " + std::to_string(userId) + " is not in the room");
    }
    // Before the room is full no bet has been taken, so the seat simply opens again. From the
    // countdown on, leaving forfeits, and the leaver is passed on so that finish does not write to
    // it. After the end the seat stays as it is.
    if (state_ == State::Waiting) {
        seats_[*s].reset();
    } else if (state_ != State::Finished) {
        finish(1 - *s, EndReason::Forfeit, *s);
    }
    return Outcome::ok();
}

void Match::fillRoom() {
    const int pot = 2 * config_.bet;
    std::vector<std::string> nicks;
    std::vector<std::int64_t> socialIds;
    for (auto& seat : seats_) {
        nicks.push_back(seat->player.nick);
        socialIds.push_back(seat->player.socialId);
    }
    listener_.roomVariable("r", TypedValue(MatchMessages::settings(config_, pot, nicks, socialIds)));
    // Both stakes are taken here, before the countdown; the pot returns as the winner's coinsWon
    // in buildResult. With a bet of 50 each seat loses 50 and the winner's result shows 100.
    for (auto& seat : seats_) {
        seat->coins -= config_.bet;
        if (config_.bet != 0) {
            listener_.coinsChanged(seat->player.userId, -config_.bet);
        }
    }
    state_ = State::Countdown;
    startTimer_ = scheduler_.after(config_.countdownMs, [this] { start(); });
}

void Match::start() {
    startTimer_.reset();
    state_ = State::Running;
    listener_.roomVariable("$GS", TypedValue("RUNNING"));
    beginTurn(0);
}

// ---- turns

void Match::beginTurn(int seat) {
    // Each call that gets past this test counts as one turn, even if that turn later times out,
    // and clients receive the number before it is raised.
    if (round_ >= config_.maxTurns) {
        finish(leaderAtTurnLimit(), EndReason::TurnLimit);
        return;
    }
    turnSeat_ = seat;
    send(Audience::room(), "step.turn", MatchMessages::turn(seat, round_, board_.status()));
    ++round_;
    // A turn can end by a move while its timer still runs; that timer must go, or it could fire
    // when the same seat is on turn again.
    if (turnTimer_) {
        scheduler_.cancel(*turnTimer_);
    }
    turnTimer_ = scheduler_.after(config_.turnAllowanceMs + playbackMs_, [this, seat] {
        // The id is spent once the timer fires; clearing it keeps the next beginTurn or finish
        // from cancelling it.
        turnTimer_.reset();
        timeout(seat);
    });
    playbackMs_ = 0;
}

void Match::cancelTimers() {
    for (auto* timer : {&startTimer_, &turnTimer_}) {
        if (*timer) {
            scheduler_.cancel(**timer);
            timer->reset();
        }
    }
}

Outcome Match::timeout(int seat) {
    // Both the timer and the client's own "step.timeout" come here, and a late one from the seat
    // no longer on turn is refused.
    if (state_ != State::Running || seat != turnSeat_) {
        return refuse("timeout", seatText(seat) + " is not on turn in a running match");
    }
    auto& mover = *seats_[seat];
    // Counts time-outs in a row, as drop sets it back to zero: with a limit of 3, the third in a
    // row loses the match.
    if (++mover.timeouts >= config_.maxTimeouts) {
        send(Audience::user(mover.player.userId), "lobby.forcedexituser", MatchMessages::forcedExit());
        finish(1 - seat, EndReason::Timeouts);
        return Outcome::ok();
    }
    beginTurn(1 - seat);
    return Outcome::ok();
}

Outcome Match::drop(int seat, const DropRequest& request) {
    if (state_ != State::Running) {
        return refuse("drop", seatText(seat) + ": the match is not running");
    }
    if (seat != turnSeat_) {
        return refuse("drop", seatText(seat) + " is not on turn");
    }
    if (request.p != seat) {
        return refuse("drop", "\"p\" " + std::to_string(request.p) + " sent from " + seatText(seat));
    }
    seats_[seat]->timeouts = 0;
    if (request.isSpecial()) {
        return playSpecial(seat, request);
    }
    if (request.c < 0 || request.c >= Board::kColumns || board_.isFull(request.c)) {
        return refuse("drop", seatText(seat) + ": column " + std::to_string(request.c) + " takes no piece");
    }
    const int energyBefore = seats_[seat]->energy;
    board_.drop(request.c, seat);
    forward(seat, request);
    scoreMove(seat, false);
    endMove(seat, energyBefore, false);
    return Outcome::ok();
}

// An unusable special still ends the turn, unlike a plain drop on a bad column, which leaves the
// turn and its timer running.
Outcome Match::playSpecial(int seat, const DropRequest& request) {
    auto& mover = *seats_[seat];
    const int energyBefore = mover.energy;
    std::string error =
        request.targetError.empty() ? SpecialEffects::check(board_, request) : request.targetError;
    // Target errors come first; only a valid target is looked up in the bag. The pointer refers
    // into the mover's skill list, which must not change in size before its last use below.
    Skill* skill = error.empty() ? usableSkill(seat, *request.type) : nullptr;
    if (error.empty() && !skill) {
        error = "no use or energy left for special " + std::to_string(*request.type);
    }
    if (!error.empty()) {
        // The mover's client has played it already; the next status strings
        // tell the truth, and ending the turn keeps the match moving.
        endMove(seat, energyBefore, true);
        return refuse("special", seatText(seat) + ": " + error + "; board unchanged, turn ended");
    }
    SpecialEffects::apply(board_, request, seat);
    forward(seat, request);
    // Paid before scoring, so that energy from captured lines is added to what remains and the cap
    // applies to that sum.
    mover.energy -= skill->energyCost;
    --skill->remUses;
    playbackMs_ += kSpecialReplayMs;
    scoreMove(seat, *request.special() == Special::ZeroGravity);
    endMove(seat, energyBefore, true);
    return Outcome::ok();
}

void Match::forward(int seat, const DropRequest& request) {
    // Never back to the mover: its client has played the move already.
    send(Audience::seat(1 - seat), "step.drop", request.toPayload());
    if (!spectators_.empty()) {
        send(Audience::spectators(), "step.drop", request.toPayload());
    }
}

// Skips a matching skill that is used up, so a second entry for the same special can still serve.
Skill* Match::usableSkill(int seat, int type) {
    auto& mover = *seats_[seat];
    for (auto& skill : mover.player.skills) {
        if (static_cast<int>(skill.special) == type && skill.remUses > 0 &&
            mover.energy >= skill.energyCost) {
            return &skill;
        }
    }
    return nullptr;
}

void Match::scoreMove(int seat, bool zeroGravity) {
    auto& mover = *seats_[seat];
    if (!zeroGravity) {
        const auto rounds = Cascade::run(board_, seat);
        if (!rounds.empty()) {
            credit(seat, rounds);
            send(Audience::room(), "step.score",
                 MatchMessages::score(seat, mover.captures, mover.points, rounds));
            playbackMs_ += playbackOf(rounds, kScoreStartMs);
        }
        return;
    }
    // Lines against the ceiling first, then after the fall.
    board_.lift();
    const auto up = Cascade::run(board_, seat);
    credit(seat, up);
    // Built before the second credit, because the message holds the totals as they stand after the
    // lines against the ceiling only.
    TypedObject upBody = MatchMessages::score(seat, mover.captures, mover.points, up);
    board_.fall();
    const auto down = Cascade::run(board_, seat);
    credit(seat, down);
    if (up.empty() && down.empty()) {
        return;
    }
    TypedObject body;
    if (!up.empty()) {
        body.putObject("u", std::move(upBody));
        // The fall must be waited for once: with lines after it, kFallBackStartMs comes in through
        // the second playbackOf, otherwise it is added here.
        playbackMs_ += playbackOf(up, kScoreStartMs) + (down.empty() ? kFallBackStartMs : 0);
    }
    if (!down.empty()) {
        body.putObject("d", MatchMessages::score(seat, mover.captures, mover.points, down));
        playbackMs_ += playbackOf(down, kFallBackStartMs);
    }
    send(Audience::room(), "step.scorec", std::move(body));
}

void Match::credit(int seat, const std::vector<ScoreRound>& rounds) {
    auto& mover = *seats_[seat];
    mover.captures += Cascade::piecesIn(rounds);
    mover.points += Cascade::pointsIn(rounds);
    // Gains stop at the cap, but energy already above it is not cut: with a cap of 10 and 12 in
    // hand, gained is 10 and the result stays 12.
    const int gained =
        std::min(config_.energyCap, mover.energy + config_.energyPerLine * Cascade::linesIn(rounds));
    mover.energy = std::max(mover.energy, gained);
}

void Match::endMove(int seat, int energyBefore, bool alwaysTellEnergy) {
    auto& mover = *seats_[seat];
    // After a special the mover's skill row stays greyed until this arrives.
    if (alwaysTellEnergy || mover.energy != energyBefore) {
        send(Audience::seat(seat), "special.energy", MatchMessages::energy(mover.energy, seat));
    }
    // The win is tested before the full board, so a winning move is not followed by a reset, and
    // the return keeps a finished match from starting a new turn.
    if (mover.captures >= config_.piecesToWin) {
        finish(seat, EndReason::Captures);
        return;
    }
    // A full board would leave the next seat no column to play. Captures, points and energy are
    // kept; only the pieces go.
    if (board_.isFull()) {
        send(Audience::room(), "step.score", MatchMessages::reset());
        board_.clear();
        playbackMs_ += kResetMs;
    }
    beginTurn(1 - seat);
}

// ---- requests

Outcome Match::handle(int userId, std::string_view command, const TypedObject& payload) {
    // These three come before the seat test because they do their own: spectators may ask for the
    // bags, and a refused check still needs its answer.
    if (command == "special.check") {
        return checkSpecial(userId, payload);
    }
    if (command == "special.refill") {
        return refill(userId);
    }
    if (command == "special.bags") {
        return bags(userId);
    }
    const auto s = seatOf(userId);
    if (command != "step.drop" && command != "step.timeout") {
        return refuse("handle",
                      "unknown command \"" + std::string(command) + "\" from user " + std::to_string(userId));
    }
    if (!s) {
        return refuse(command, "user " + std::to_string(userId) + " has no seat");
    }
    if (command == "step.timeout") {
        return timeout(*s);
    }
    std::string error;
    const auto request = DropRequest::parse(payload, error);
    // Nothing was read that could be played, so the turn stays open and its timer keeps running.
    if (!request) {
        return refuse("drop", seatText(*s) + ": " + error);
    }
    return drop(*s, *request);
}

// Only answers; use and energy are spent in playSpecial, which tests them again when the move
// arrives. The tests are chained so that the first failure names the error.
Outcome Match::checkSpecial(int userId, const TypedObject& payload) {
    const auto s = seatOf(userId);
    if (!s && !isSpectator(userId)) {
        return refuse("special.check", "user " + std::to_string(userId) + " is not in the room");
    }
    const auto p = payload.findInteger("p");
    const auto type = payload.findInteger("type");
    std::string error;
    if (!s) {
        error = "a spectator has no specials";
    } else if (state_ != State::Running || turnSeat_ != *s) {
        error = seatText(*s) + " is not on turn in a running match";
    } else if (!p || *p != *s || !type) {
        error = seatText(*s) + ": \"p\" or \"type\" missing or wrong";
    } else if (!usableSkill(*s, static_cast<int>(*type))) {
        error = seatText(*s) + ": no use or energy left for special " + std::to_string(*type);
    }
    // Always answered: the client keeps its skill row greyed until it is.
    send(Audience::user(userId), "special.check", MatchMessages::check(error.empty()));
    return error.empty() ? Outcome::ok() : refuse("special.check", error);
}

Outcome Match::refill(int userId) {
    const auto s = seatOf(userId);
    // A refill is allowed during the countdown and on the other seat's turn too.
    if (!s || (state_ != State::Countdown && state_ != State::Running)) {
        return refuse("special.refill", "user " + std::to_string(userId) + " has no seat in a full room");
    }
    auto& seat = *seats_[*s];
    std::string error;
    if (seat.refilled) {
        error = "CANT_REFILL_TWICE";
    } else if (seat.coins < config_.refillCoins) {
        error = "NOT_ENOUGH_COINS";
    }
    if (!error.empty()) {
        send(Audience::user(userId), "special.refill", MatchMessages::refillRefused(error));
        return refuse("special.refill", seatText(*s) + ": " + error);
    }
    seat.refilled = true;
    seat.coins -= config_.refillCoins;
    seat.energy = config_.refillEnergy;
    listener_.coinsChanged(userId, -config_.refillCoins);
    send(Audience::user(userId), "special.refill", MatchMessages::refillDone(seat.energy, *s));
    return Outcome::ok();
}

Outcome Match::bags(int userId) {
    if (!seatOf(userId) && !isSpectator(userId)) {
        return refuse("special.bags", "user " + std::to_string(userId) + " is not in the room");
    }
    std::array<const std::vector<Skill>*, 2> skills{};
    for (int s = 0; s < 2; ++s) {
        skills[s] = seats_[s] ? &seats_[s]->player.skills : nullptr;
    }
    send(Audience::user(userId), "special.bags", MatchMessages::bags(skills));
    return Outcome::ok();
}

// ---- the end

int Match::leaderAtTurnLimit() const {
    // Captures decide, then points. Equal points go to seat 1, the seat that moved second: 8
    // captures and 120 points each make 1 the winner. Both seats must be filled, as they are once
    // the countdown starts.
    const auto& a = *seats_[0];
    const auto& b = *seats_[1];
    if (a.captures != b.captures) {
        return a.captures > b.captures ? 0 : 1;
    }
    return a.points > b.points ? 0 : 1;
}

void Match::finish(int winner, EndReason reason, std::optional<int> leaver) {
    // A start timer left over from the countdown would set a finished match running again.
    cancelTimers();
    state_ = State::Finished;
    turnSeat_ = -1;
    const MatchResult result = buildResult(winner, reason);
    // The listener gets the result before clients hear of the end, and once more through finished
    // after the last message.
    listener_.ending(result);
    // A leaver gets no end message; without one the whole room does.
    if (leaver) {
        send(Audience::seat(winner), "step.end", MatchMessages::end(winner));
        if (!spectators_.empty()) {
            send(Audience::spectators(), "step.end", MatchMessages::end(winner));
        }
    } else {
        send(Audience::room(), "step.end", MatchMessages::end(winner));
    }
    listener_.roomVariable("$GS", TypedValue("FINISHED"));
    listener_.finished(result);
}

MatchResult Match::buildResult(int winner, EndReason reason) const {
    MatchResult result;
    result.winner = winner;
    result.reason = reason;
    result.zone = config_.zone;
    result.subZone = config_.subZone;
    result.custom = config_.custom;
    for (int s = 0; s < 2; ++s) {
        const auto& seat = *seats_[s];
        auto& out = result.seats[s];
        out.userId = seat.player.userId;
        out.nick = seat.player.nick;
        out.won = s == winner;
        out.captures = seat.captures;
        out.matchPoints = seat.points;
        out.coinsWon = out.won ? 2 * config_.bet : 0;
        // The winner's match points count double, and levels are 100 points wide: 190 points
        // before and 30 won in the match give 190 + 60 = 250, level 3 at 50 percent, up from level
        // 2.
        out.pointsAwarded = out.won ? 2 * seat.points : seat.points;
        out.pointsAfter = seat.player.points + out.pointsAwarded;
        out.level = 1 + out.pointsAfter / 100;
        out.percent = out.pointsAfter % 100;
        out.levelUp = out.level > 1 + seat.player.points / 100;
        out.gamesWon = out.won ? 1 : 0;
        out.skills = seat.player.skills;
    }
    return result;
}

} // namespace server::match
