#pragma once

#include "server/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// What a player has done beyond the account's counters: the stages won at
// least once, the achievements reached (and whether the player was told),
// and the run of days with a login for the daily coins.
class ProgressStore {
public:
    struct Stage {
        int zone = 0;
        int subZone = 0;
        bool operator==(const Stage&) const = default;
    };
    struct Achieved {
        std::string id;
        bool announced = false;
    };
    static constexpr int kLongestStreak = 5;

    explicit ProgressStore(Database& db);

    // True the first time the stage is completed.
    bool completeStage(std::int64_t account, Stage stage);
    std::vector<Stage> stages(std::int64_t account);

    // True the first time.
    bool achieve(std::int64_t account, const std::string& id);
    std::vector<Achieved> achieved(std::int64_t account);
    void markAnnounced(std::int64_t account);

    // On the first login of a day: the streak day, 1 to 5 (back to 1 after
    // a day without a login, staying at 5 after that); 0 when the day was
    // claimed already.
    int claimDay(std::int64_t account, std::int64_t dayNumber);

private:
    Database& db_;
};

} // namespace server
