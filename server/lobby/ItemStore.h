#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    // Every owned item, in the order they were got.
    std::vector<Item> owned(std::int64_t account);
    // The account's entry, or nothing when the entry is not the account's.
    std::optional<Item> entry(std::int64_t account, std::int64_t entryId);
    // The account's entry of a catalogue item.
    std::optional<Item> entryOfItem(std::int64_t account, std::int64_t itemId);
    void setRemainingUses(std::int64_t entryId, std::int64_t remUses);
    bool addUses(std::int64_t entryId, std::int64_t uses);
    bool setInUse(std::int64_t entryId, bool inUse);
    // Takes every item of the kind out of use.
    bool takeOffKind(std::int64_t account, const std::string& kind);
    int countInUse(std::int64_t account, const std::string& kind);

private:
    std::vector<Item> select(std::string_view where, std::int64_t account, std::int64_t other = 0);

    Database& db_;
};

} // namespace server
