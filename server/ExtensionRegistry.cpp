/*
 * Looks up the handler for a command and runs at most one: the exact name first, then the
 * prefixes. Both maps are filled through add and addPrefix, which leave an existing entry as it
 * is.
 */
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

bool ExtensionRegistry::addPrefix(std::string prefix, Handler handler) {
    if (prefix.empty() || prefixes_.count(prefix) != 0) {
        Log::error("ExtensionRegistry", "addPrefix", "\"" + prefix + "\" is empty or already handled");
        return false;
    }
    prefixes_.emplace(std::move(prefix), std::move(handler));
    return true;
}

bool ExtensionRegistry::has(std::string_view command) const {
    return handlers_.find(command) != handlers_.end();
}

bool ExtensionRegistry::dispatch(std::string_view command, const ExtensionRequest& request) const {
    if (const auto it = handlers_.find(command); it != handlers_.end()) {
        it->second(request);
        return true;
    }
    // Prefixes are tried in ascending order, so a shorter one wins over its own extension: with
    // "a." and "a.b." registered, "a.b.c" goes to "a.".
    for (const auto& [prefix, handler] : prefixes_) {
        if (command.starts_with(prefix)) {
            handler(request);
            return true;
        }
    }
    return false;
}

} // namespace server
