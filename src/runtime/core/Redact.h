#pragma once

#include <string_view>

namespace runtime {

// Secrets (passwords, tokens, codes) must never reach a log, a screen or a
// file in the clear; anything that prints key/value data asks here first.
class Redact {
public:
    static constexpr std::string_view mask = "<redacted>";

    static bool isSecretKey(std::string_view key);
};

} // namespace runtime
