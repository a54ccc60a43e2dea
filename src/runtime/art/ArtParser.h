#pragma once

#include "runtime/art/ArtModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Reads the JSON art format into plain data and checks everything that can
// be checked within the file alone: types, ranges, unknown keys and
// primitives, duplicate class names. References to other symbols are checked
// when the file joins a class registry, which knows the classes outside it.
class ArtParser {
public:
    struct Result {
        std::optional<art::ArtFileData> data;
        // Where and why the file was refused, such as "symbols[1].children[0].x: expected a number".
        std::string error;
    };

    static Result parse(std::string_view text);
};

} // namespace runtime
