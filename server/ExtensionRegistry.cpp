#include "server/ExtensionRegistry.h"

#include "server/Log.h"

namespace server {

bool ExtensionRegistry::add(std::string command, Handler handler) {
    if (has(command)) {
        Log::error("ExtensionRegistry", "add", "\"" + command + "\" is already handled");
        return false;
    }
    handlers_.emplace(std::move(command), std::move(handler));
    return true;
}

bool ExtensionRegistry::has(std::string_view command) const {
    return handlers_.find(command) != handlers_.end();
}

bool ExtensionRegistry::dispatch(std::string_view command, const ExtensionRequest& request) const {
    const auto it = handlers_.find(command);
    if (it == handlers_.end()) {
        return false;
    }
    it->second(request);
    return true;
}

} // namespace server
