#pragma once

#include "server/Account.h"
#include "server/lobby/ProgressStore.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace server {

// The fixed table of achievements, and which of them an account has
// reached after a match.
class Achievements {
public:
    struct Entry {
        const char* id;
        const char* title;
        const char* desc;
        int points;
    };

    static std::span<const Entry> table();
    static const Entry* find(const std::string& id);
    static std::string image(const Entry& entry);
    // The ids the account deserves now, whether or not already recorded.
    static std::vector<std::string> deserved(const Account& account,
                                             const std::vector<ProgressStore::Stage>& stages);
    // [reached, total] for the "a" counter of the profile.
    static std::array<int, 2> counter(std::size_t reached);
};

} // namespace server
