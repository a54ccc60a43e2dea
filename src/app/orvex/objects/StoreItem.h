#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// An item of the store. The catalogue fills it with the catalogue's keys;
// an owned entry and a buy answer embed it with a few keys spelt apart.
// The dated fields are set only when the answer carried a date.
struct StoreItem {
    int id = 0;
    std::string title;
    std::string desc;
    // The item's picture; the base name of the address names its class, and
    // for a colour the colour.
    std::string storeGraphic;
    std::string equipmentGraphic;
    std::string specialGraphic;
    std::string shareGraphic;
    int costCredits = 0;
    int costCoins = 0;
    int discountCredits = 0;
    int discountCoins = 0;
    int scope = 0;
    bool requirementsOnCredits = false;
    int requiredLevel = 0;
    int requiredFriends = 0;
    std::int64_t initDate = 0;
    std::optional<bool> New;
    std::optional<std::int64_t> serverTime;
    std::optional<std::int64_t> finishDate;
    std::optional<bool> lapsed;
    int stock = 0;
    int maxGames = 0;
    std::int64_t duration = 0;
    std::int64_t expiration = 0;
    // The first names the kind: "skill", "skin", "color" or "energy".
    std::optional<std::vector<std::string>> types;
    std::optional<std::vector<int>> components;

    std::string kind() const { return types && !types->empty() ? types->front() : std::string(); }
    // The part of the picture's address between its last "/" and its last ".".
    std::string stem() const;
};

} // namespace orvex
