#pragma once

#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

// The shop's collections and items, kept in the database and seeded at the
// first start. Prices are whole coins; a discount is a percentage of the
// coin price.
class Catalogue {
public:
    static constexpr int shopStoreId = 2;
    static constexpr int coloursCollection = 3;
    static constexpr int skinsCollection = 4;
    static constexpr int skillsCollection = 7;
    static constexpr int energyCollection = 8;

    struct Item {
        int id = 0;
        int collectionId = 0;
        std::string kind = {}; // "color", "skin", "skill" or "energy"
        std::string name = {}; // colour name, skin or special asset name, energy bar name
        std::string title = {};
        std::string desc = {};
        std::string storeGraphic = {};
        std::string equipmentGraphic = {}; // what the owned item shows: the skin, the special
        std::int64_t costCoins = 0;
        std::int64_t costCredits = 0;
        std::int64_t discountCoins = 0;
        int maxGames = 0; // uses a skill gives per purchase
        int value = 0;    // a skill's energy cost, a bar's starting energy
        int requiredLevel = 0;
        std::int64_t initDate = 0;
        std::int64_t finishDate = 0;
        bool retired = false;
    };
    struct Collection {
        int id = 0;
        std::string title = {};
        std::string description = {};
        std::string graphic = {};
        std::vector<Item> items = {};
    };

    explicit Catalogue(Database& db);
    // Fills an empty catalogue; the new and limited items are dated from now.
    void seedIfEmpty(std::int64_t nowMs);

    // The collections of a store with their items still on sale, in order.
    std::vector<Collection> collections(int storeId);
    // Any item by id, retired ones included, so owned items keep their looks.
    std::optional<Item> find(int itemId);

    // The coins a buyer pays: the price less its discount, rounded down, or
    // nothing when the stored price or discount makes no sense.
    static std::optional<std::int64_t> coinPrice(const Item& item);

    bool add(int storeId, const Collection& collection);

private:
    bool insertItem(const Item& item, int position);
    static Item readItem(const Statement& row);

    Database& db_;
};

} // namespace server
