#pragma once

namespace server {

class AccountStore;
class ExtensionRegistry;
struct ExtensionRequest;
class Zone;

// The lobby commands of this server: the ping with the head counts, and the
// nickname that a new account chooses before it may enter the lobby.
class LobbyExtension {
public:
    LobbyExtension(Zone& zone, AccountStore& accounts);
    void install(ExtensionRegistry& registry);

private:
    void ping(const ExtensionRequest& request);
    void saveNewUser(const ExtensionRequest& request);

    Zone& zone_;
    AccountStore& accounts_;
};

} // namespace server
