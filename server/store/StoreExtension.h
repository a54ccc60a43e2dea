#pragma once

#include "server/lobby/LobbyContext.h"
#include "server/store/Shop.h"

namespace server {

class ExtensionRegistry;
class User;
struct ExtensionRequest;

// The store's commands: the catalogue, buying, the owned and equipped items,
// and putting them to use. Every answer goes to the asking user.
class StoreExtension {
public:
    StoreExtension(LobbyContext context, Shop& shop);
    void install(ExtensionRegistry& registry);

    // "ben" of the user from the items in use: the looks and the energy bar.
    void refreshBenefits(User& user);

private:
    void findStoreItems(const ExtensionRequest& request);
    void buy(const ExtensionRequest& request);
    void buyGift(const ExtensionRequest& request);
    void sendGift(const ExtensionRequest& request);
    void inventory(const ExtensionRequest& request, const std::string& kind = "");
    void equipped(const ExtensionRequest& request);
    void use(const ExtensionRequest& request, bool on);
    void sendInventory(User& user, const std::string& command, const std::string& kind);

    LobbyContext context_;
    Shop& shop_;
};

} // namespace server
