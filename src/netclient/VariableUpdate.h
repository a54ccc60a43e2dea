#pragma once

#include "netclient/TypedObject.h"

#include <string>
#include <vector>

namespace netclient {

// Room and user variables change the same way: some set, some deleted.
class VariableUpdate {
public:
    // Applies the change to `variables` and gives the names that changed:
    // those set, then those deleted that existed.
    static std::vector<std::string> apply(TypedObject& variables, const TypedObject& set,
                                          const std::vector<std::string>& removed);
};

} // namespace netclient
