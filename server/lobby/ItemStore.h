#pragma once

#include "server/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// The items a player owns: skins, colours, skills and energy bars, and
// which of them are in use. A new account owns nothing.
class ItemStore {
public:
    struct Item {
        std::int64_t entryId = 0;
        std::int64_t itemId = 0;
        std::string kind;    // "skin", "color", "skill" or "energy"
        std::string name;    // colour name, skill graphic base name, ...
        std::string graphic; // the art file address the client loads
        int value = 0;       // energy cost of a skill, starting energy of a bar
        std::int64_t remUses = 0;
        bool inUse = false;
    };

    explicit ItemStore(Database& db);

    // The new entry id; 0 when the write failed.
    std::int64_t give(std::int64_t account, const Item& item);
    std::vector<Item> inUse(std::int64_t account);
    void setRemainingUses(std::int64_t entryId, std::int64_t remUses);

private:
    Database& db_;
};

} // namespace server
