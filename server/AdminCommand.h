#pragma once

#include "netclient/TypedObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// One line of the operator port:
//   ext USER COMMAND [JSON]   push an extension message (JSON as TypedJson reads it)
//   mod USER TEXT             a moderator message
//   admin USER TEXT           an administrator message
//   drop USER                 close the user's connection
//   offer ACCOUNT OFFER COINS the offer wall's report: credit an account id's completed offer once
//   users                     list the logged-in users
// USER is a server user name (no spaces); TEXT is the rest of the line.
struct AdminCommand {
    enum class Kind { Extension, Moderator, Administrator, Drop, Users, Offer };

    Kind kind = Kind::Users;
    std::string user;
    std::string command;
    netclient::TypedObject params;
    std::string text;
    // Of an offer: the account id the wall was given, the offer's id and its coins.
    std::int64_t account = 0;
    std::string offerId;
    std::int64_t coins = 0;

    // Nothing, with the reason in error, for a line that is not a command.
    static std::optional<AdminCommand> parse(std::string_view line, std::string& error);
};

} // namespace server
