#pragma once

#include "netclient/TypedObject.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace server {

// Builds a typed object from JSON, for the operator port. JSON has fewer
// kinds than the wire, so a key may name its kind after a colon:
// {"player:byte": 3, "fb:long": 12, "faceIds:double[]": [1, 2]}. Without one,
// texts, bools and objects keep their kind, whole numbers become ints (longs
// when they do not fit), other numbers doubles, arrays of texts or whole
// numbers text[] or int[], and other arrays typed arrays. Keys keep their order.
class TypedJson {
public:
    static std::optional<netclient::TypedObject> toObject(const nlohmann::ordered_json& json,
                                                          std::string& error);
};

} // namespace server
