#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

// One row per player per finished match, summed into the ranking lists.
class RankingStore {
public:
    struct Entry {
        std::int64_t account = 0;
        int week = 0;
        int year = 0;
        std::int64_t wonCoins = 0;
        std::int64_t wonGames = 0;
        std::int64_t wonPoints = 0;
        std::int64_t level = 1;
    };
    struct Row {
        std::string nickname;
        std::int64_t wonCoins = 0;
        std::int64_t wonGames = 0;
        std::int64_t wonPoints = 0;
        std::int64_t level = 1;
        bool operator==(const Row&) const = default;
    };
    static constexpr int kRowLimit = 50;

    explicit RankingStore(Database& db);

    bool record(const Entry& entry);
    // Best points first; all time without a week, else that week of that year.
    std::vector<Row> rows(std::optional<std::pair<int, int>> weekAndYear = std::nullopt);
    std::vector<Entry> entriesOf(std::int64_t account);

private:
    Database& db_;
};

} // namespace server
