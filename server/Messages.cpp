/*
 * Turns plain arguments into outgoing frames. Apart from pick(), the public functions start from
 * named(), which writes the message kind, and then add their own fields, so the kind tells a
 * receiver which fields to expect. One key may hold different things in different messages:
 * key::room is a whole record in roomJoined and a bare id in userEnter. No state is kept between
 * calls, and arguments are neither checked nor sent here.
 */
#include "server/Messages.h"

#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

namespace server {

namespace msg = netclient::msg;
namespace key = netclient::key;

Messages::Object Messages::named(std::string_view message) {
    Object out;
    out.putText(msg::kind, std::string(message));
    return out;
}

Messages::Object Messages::loginOk(const Object& userRecord, const Object& data) {
    auto out = named(msg::loginOk);
    out.putObject(key::user, userRecord);
    out.putObject(key::data, data);
    return out;
}

// The code goes out as given; LoginService declares such codes, for example 28 for unknownUser.
Messages::Object Messages::loginError(int code, std::string_view text) {
    auto out = named(msg::loginError);
    out.putInt(key::code, code);
    out.putText(key::text, std::string(text));
    return out;
}

Messages::Object Messages::logoutOk() {
    return named(msg::logoutOk);
}

Messages::Object Messages::roomJoined(const Object& roomRecord) {
    auto out = named(msg::roomJoined);
    out.putObject(key::room, roomRecord);
    return out;
}

Messages::Object Messages::roomJoinError(std::string_view text) {
    auto out = named(msg::roomJoinError);
    out.putText(key::text, std::string(text));
    return out;
}

// The user goes out as a full record here, while userLeave names the user by id alone.
Messages::Object Messages::userEnter(int roomId, const Object& memberRecord) {
    auto out = named(msg::userEnter);
    out.putInt(key::room, roomId);
    out.putObject(key::user, memberRecord);
    return out;
}

Messages::Object Messages::userLeave(int roomId, int userId) {
    auto out = named(msg::userLeave);
    out.putInt(key::room, roomId);
    out.putInt(key::user, userId);
    return out;
}

Messages::Object Messages::userVars(int userId, const Object& vars) {
    auto out = named(msg::userVars);
    out.putInt(key::user, userId);
    out.putObject(key::vars, vars);
    return out;
}

Messages::Object Messages::roomVars(int roomId, const Object& vars) {
    auto out = named(msg::roomVars);
    out.putInt(key::room, roomId);
    out.putObject(key::vars, vars);
    return out;
}

Messages::Object Messages::extension(std::string_view command, const Object& params,
                                     std::optional<int> roomId) {
    auto out = named(msg::extension);
    out.putText(key::command, std::string(command));
    out.putObject(key::params, params);
    // Without a room the key is left out altogether. The test is for a value, not for non-zero, so
    // a room id of 0 would still be written.
    if (roomId) {
        out.putInt(key::room, *roomId);
    }
    return out;
}

Messages::Object Messages::publicMessage(int roomId, int senderId, std::string_view text) {
    auto out = named(msg::publicMessage);
    out.putInt(key::room, roomId);
    out.putInt(key::user, senderId);
    out.putText(key::text, std::string(text));
    return out;
}

Messages::Object Messages::moderatorMessage(std::string_view text) {
    auto out = named(msg::moderatorMessage);
    out.putText(key::text, std::string(text));
    return out;
}

Messages::Object Messages::adminMessage(std::string_view text) {
    auto out = named(msg::adminMessage);
    out.putText(key::text, std::string(text));
    return out;
}

Messages::Object Messages::groupSubscribed(std::string_view group) {
    auto out = named(msg::groupSubscribed);
    out.putText(key::group, std::string(group));
    return out;
}

Messages::Object Messages::groupUnsubscribed(std::string_view group) {
    auto out = named(msg::groupUnsubscribed);
    out.putText(key::group, std::string(group));
    return out;
}

Messages::Object Messages::requestError(std::string_view request, std::string_view text) {
    auto out = named(msg::requestError);
    out.putText(key::request, std::string(request));
    out.putText(key::text, std::string(text));
    return out;
}

// With vars holding a, b and c, the names c, x, a give c and then a: x is skipped, because find
// returns null for it. The list that Room::setVariables returns has the type taken here.
Messages::Object Messages::pick(const Object& vars, const std::vector<std::string>& names) {
    Object out;
    for (const auto& name : names) {
        if (const auto* value = vars.find(name)) {
            out.put(name, *value);
        }
    }
    return out;
}

} // namespace server
