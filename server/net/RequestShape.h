#pragma once

#include "netclient/TypedObject.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace server::net {

// The kinds a request's fields must have. A field of another kind is refused
// rather than read as absent, so a client learns of its mistake.
struct Field {
    enum class Kind { Text, Integer, Object };
    std::string_view key;
    Kind kind;
    bool optional = false;
};

// What is wrong with the frame's fields, or nothing when they all fit.
std::optional<std::string> misfit(const netclient::TypedObject& frame, std::initializer_list<Field> fields);

} // namespace server::net
