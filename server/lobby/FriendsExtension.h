#pragma once

#include "server/lobby/LobbyContext.h"

#include <cstdint>
#include <string>

namespace server {

class ExtensionRegistry;
struct ExtensionRequest;
class User;

// The friends list and its changes. Success answers carry no "error" key at
// all: the client takes the key's mere presence for a failure.
class FriendsExtension {
public:
    static constexpr int unknownNick = 28;
    static constexpr int notAllowed = 29;

    explicit FriendsExtension(LobbyContext context);
    void install(ExtensionRegistry& registry);

    // Tells the account's online friends where it stands now: online or
    // not, in a match or not, and its points and coins.
    void tellFriends(std::int64_t account, bool online, bool playing);

private:
    void list(const ExtensionRequest& request);
    void add(const ExtensionRequest& request);
    void remove(const ExtensionRequest& request);
    void fail(const ExtensionRequest& request, const char* command, int code, const std::string& why);
    bool isPlaying(const User* user);

    LobbyContext context_;
};

} // namespace server
