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
};

// Extension handlers by command name. Modules (the lobby's lists, rooms,
// the match) register here, so the session code never learns of them.
class ExtensionRegistry {
public:
    using Handler = std::function<void(const ExtensionRequest&)>;

    // A name can be taken once; a second registration is refused and logged.
    bool add(std::string command, Handler handler);
    bool has(std::string_view command) const;
    // False when no handler has the name.
    bool dispatch(std::string_view command, const ExtensionRequest& request) const;

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace server
