/*
 * Merges key by key and reports the names that are new or whose value differs.
 */
#include "server/Variables.h"

#include "netclient/TypedValue.h"

namespace server {

std::vector<std::string> Variables::merge(netclient::TypedObject& into,
                                          const netclient::TypedObject& changes) {
    std::vector<std::string> changed;
    for (const auto& key : changes.keys()) {
        const auto* value = changes.find(key);
        const auto* old = into.find(key);
        // Setting a variable to the value it already has leaves it out of the result.
        if (old == nullptr || !(*old == *value)) {
            into.put(key, *value);
            changed.push_back(key);
        }
    }
    return changed;
}

} // namespace server
