/*
 * Merges one set of changes into a variable store and collects the names touched.
 */
#include "netclient/VariableUpdate.h"

#include "netclient/TypedValue.h"

namespace netclient {

std::vector<std::string> VariableUpdate::apply(TypedObject& variables, const TypedObject& set,
                                               const std::vector<std::string>& removed) {
    std::vector<std::string> changed = set.keys();
    for (const std::string& name : set.keys()) {
        variables.put(name, *set.find(name));
    }
    for (const std::string& name : removed) {
        // A name that was not there is left out of the result, as nothing changed for it.
        if (variables.remove(name)) {
            changed.push_back(name);
        }
    }
    return changed;
}

} // namespace netclient
