/*
 * Checks a nickname's form and searches the account store for a free one; suggest() reserves
 * nothing, so its answer can be taken by the time it is used.
 */
#include "server/Nicknames.h"

#include "server/NameForms.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

bool Nicknames::wellFormed(std::string_view nickname) {
    const auto length = NameForms::length(nickname);
    return length >= minLength && length <= maxLength && NameForms::printable(nickname);
}

std::string Nicknames::suggest(std::string_view name, AccountStore& accounts, std::int64_t selfId) {
    const auto base = lower(name);
    if (!accounts.nameTaken(base, selfId)) {
        return base;
    }
    // If "ana" is taken, tries "ana1", "ana2" and so on to "ana9999", then gives an empty string.
    for (int n = 1; n < 10000; ++n) {
        const auto candidate = base + std::to_string(n);
        if (!accounts.nameTaken(candidate, selfId)) {
            return candidate;
        }
    }
    return {};
}

} // namespace server
