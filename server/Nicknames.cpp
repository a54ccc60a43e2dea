#include "server/Nicknames.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

bool Nicknames::wellFormed(std::string_view nickname) {
    const auto length = characters(nickname);
    const bool control = std::any_of(nickname.begin(), nickname.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return length >= minLength && length <= maxLength && !control;
}

std::string Nicknames::suggest(std::string_view name, AccountStore& accounts, std::int64_t selfId) {
    const auto base = lower(name);
    if (!accounts.nameTaken(base, selfId)) {
        return base;
    }
    for (int n = 1; n < 10000; ++n) {
        const auto candidate = base + std::to_string(n);
        if (!accounts.nameTaken(candidate, selfId)) {
            return candidate;
        }
    }
    return {};
}

} // namespace server
