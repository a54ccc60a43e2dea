/*
 * Turns one line of text into an AdminCommand. The first word picks the kind, and the kind decides
 * which words must follow. The functions share one view of the unread text, which shrinks with
 * each word taken, so the order of the calls is the grammar. A refused line gives nullopt instead
 * of a half-filled command.
 */
#include "server/AdminCommand.h"

#include "server/TypedJson.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace server {

namespace {

// Splits off the next word; the view keeps what follows, less one space.
std::string_view word(std::string_view& rest) {
    // Leading spaces are skipped, but just one is dropped after the word: "ana  hi" gives "ana"
    // and leaves " hi". With nothing but spaces left, both the word and the rest become empty.
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const auto end = rest.find(' ');
    const auto out = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return out;
}

// A whole decimal number, the word being nothing else.
std::optional<std::int64_t> number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is caught by comparing
    // end. A minus sign is accepted, a plus sign is not, and a value beyond 64 bits sets failure.
    if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "offer 7 gold 500" gives account 7, offer id "gold" and 500 coins. Each call of word consumes
// text, so the three must stay in this order. Anything but spaces after the coins refuses the
// line.
std::optional<AdminCommand> parseOffer(std::string_view rest, std::string& error) {
    AdminCommand out;
    out.kind = AdminCommand::Kind::Offer;
    const auto account = number(word(rest));
    out.offerId = std::string(word(rest));
    const auto coins = number(word(rest));
    if (!account || out.offerId.empty() || !coins || rest.find_first_not_of(' ') != std::string_view::npos) {
        error = "offer needs an account id, an offer id and the coins";
        return std::nullopt;
    }
    out.account = *account;
    out.coins = *coins;
    return out;
}

} // namespace

std::optional<AdminCommand> AdminCommand::parse(std::string_view line, std::string& error) {
    // A line ending left in place would stick to the last word, as word splits at spaces alone.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.remove_suffix(1);
    }
    std::string_view rest = line;
    const auto verb = word(rest);
    AdminCommand out;
    // This verb and "offer" are handled before the table because the verbs in it all need a user
    // name next.
    if (verb == "users") {
        out.kind = Kind::Users;
        return out;
    }
    if (verb == "offer") {
        return parseOffer(rest, error);
    }
    static const std::pair<std::string_view, Kind> verbs[] = {{"ext", Kind::Extension},
                                                              {"mod", Kind::Moderator},
                                                              {"admin", Kind::Administrator},
                                                              {"drop", Kind::Drop}};
    // The match is exact, so upper case is not recognized.
    const auto* found =
        std::find_if(std::begin(verbs), std::end(verbs), [&](const auto& v) { return v.first == verb; });
    if (found == std::end(verbs)) {
        error = verb.empty() ? "empty line" : "unknown command \"" + std::string(verb) + "\"";
        return std::nullopt;
    }
    out.kind = found->second;
    out.user = std::string(word(rest));
    if (out.user.empty()) {
        error = "a user name is needed";
        return std::nullopt;
    }
    // The message is the whole remainder with its inner spaces, and it may be empty.
    if (out.kind == Kind::Moderator || out.kind == Kind::Administrator) {
        out.text = std::string(rest);
        return out;
    }
    if (out.kind == Kind::Drop) {
        return out;
    }
    out.command = std::string(word(rest));
    if (out.command.empty()) {
        error = "an extension command is needed";
        return std::nullopt;
    }
    // Parameters are optional; without them params keeps its default.
    if (rest.find_first_not_of(' ') == std::string_view::npos) {
        return out;
    }
    // The false argument turns off exceptions, so bad JSON comes back as a discarded value. The
    // ordered type keeps the keys in the order typed.
    const auto json = nlohmann::ordered_json::parse(rest, nullptr, false);
    if (json.is_discarded()) {
        error = "the parameters are not JSON";
        return std::nullopt;
    }
    auto params = TypedJson::toObject(json, error);
    if (!params) {
        return std::nullopt;
    }
    out.params = std::move(*params);
    return out;
}

} // namespace server
