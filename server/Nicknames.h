#pragma once

#include "server/AccountStore.h"

#include <string>
#include <string_view>

namespace server {

// What makes a nickname acceptable, and a free one to suggest.
class Nicknames {
public:
    static constexpr std::size_t minLength = 4;
    static constexpr std::size_t maxLength = 19;

    // Length in characters (not bytes), within 4..19, only printable ones.
    static bool wellFormed(std::string_view nickname);
    // The name in lower case if no other account holds it, else the first
    // free variant with a number after it.
    static std::string suggest(std::string_view name, AccountStore& accounts, std::int64_t selfId);
};

} // namespace server
