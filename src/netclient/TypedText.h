#pragma once

#include "netclient/TypedObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace netclient {

// Prints a typed object on one line for traffic logs, e.g.
// {m: "login", user: "ana", password: <redacted>}. Every value whose key the
// secret test accepts is masked, at any depth, whatever its kind.
class TypedText {
public:
    using SecretTest = std::function<bool(std::string_view key)>;

    static constexpr std::string_view mask = "<redacted>";

    static std::string describe(const TypedObject& object, const SecretTest& isSecret);
};

} // namespace netclient
