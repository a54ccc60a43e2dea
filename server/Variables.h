#pragma once

#include "netclient/TypedObject.h"

#include <string>
#include <vector>

namespace server {

// Room and user variables are typed objects; an update merges new values in
// and tells which names really changed, so no peer hears of a non-change.
class Variables {
public:
    static std::vector<std::string> merge(netclient::TypedObject& into,
                                          const netclient::TypedObject& changes);
};

} // namespace server
