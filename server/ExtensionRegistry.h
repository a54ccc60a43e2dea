#pragma once

#include "netclient/TypedObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace server {

class Room;
class User;

// An extension request as a handler sees it.
struct ExtensionRequest {
    User& user;
    Room* room; // the room it was sent to, or nullptr for the zone
    const netclient::TypedObject& params;
    std::string_view command;
};

// Extension handlers by command name. Modules (the lobby's lists, rooms,
// the match) register here, so the session code never learns of them.
class ExtensionRegistry {
public:
    using Handler = std::function<void(const ExtensionRequest&)>;

    // A name can be taken once; a second registration is refused and logged.
    bool add(std::string command, Handler handler);
    // Every command that starts with the prefix and has no handler of its
    // own: the match takes all of "step." and answers the unknown ones itself.
    bool addPrefix(std::string prefix, Handler handler);
    bool has(std::string_view command) const;
    // False when no handler has the name.
    bool dispatch(std::string_view command, const ExtensionRequest& request) const;

private:
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, Handler, std::less<>> prefixes_;
};

} // namespace server
