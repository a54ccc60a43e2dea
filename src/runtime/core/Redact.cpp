/*
 * Tells whether a key names a secret by lowering its case and looking for the whole word in a
 * fixed list. "PassWord" matches "password", while a key that merely contains a listed word does
 * not.
 */
#include "runtime/core/Redact.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace runtime {

bool Redact::isSecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 9> secretKeys = {
        "password", "pwd", "pass", "accesstoken", "token", "signed", "secret", "authcode", "googlecred"};
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(secretKeys.begin(), secretKeys.end(), lower) != secretKeys.end();
}

} // namespace runtime
