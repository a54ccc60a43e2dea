#pragma once

#include "netclient/TypedObject.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Builds the frames the server sends, one function per message, so the wire
// names and keys live in one place.
class Messages {
public:
    using Object = netclient::TypedObject;

    static Object loginOk(const Object& userRecord, const Object& data);
    static Object loginError(int code, std::string_view text);
    static Object logoutOk();
    static Object roomJoined(const Object& roomRecord);
    static Object roomJoinError(std::string_view text);
    static Object userEnter(int roomId, const Object& memberRecord);
    static Object userLeave(int roomId, int userId);
    static Object userVars(int userId, const Object& vars);
    static Object roomVars(int roomId, const Object& vars);
    static Object extension(std::string_view command, const Object& params, std::optional<int> roomId);
    static Object publicMessage(int roomId, int senderId, std::string_view text);
    static Object moderatorMessage(std::string_view text);
    static Object adminMessage(std::string_view text);
    static Object groupSubscribed(std::string_view group);
    static Object groupUnsubscribed(std::string_view group);
    static Object requestError(std::string_view request, std::string_view text);

    // The subset of vars whose names are listed, in that order.
    static Object pick(const Object& vars, const std::vector<std::string>& names);

private:
    static Object named(std::string_view message);
};

} // namespace server
