/*
 * Keeps the shop's goods in two tables and turns rows into Item and Collection values and back.
 * The constructor creates the tables, so it runs before any query; seedIfEmpty then builds the
 * starting goods with the small helpers below and writes them through add and insertItem. Reading
 * goes the other way, through readItem, for both collections and find. Writing and reading share
 * one column list, whose order the bind numbers and read indexes depend on. coinPrice stands apart
 * from the database and works out what an item costs from the stored price and discount.
 */
#include "server/store/Catalogue.h"

#include "server/Log.h"
#include "server/Transaction.h"

#include <array>

namespace server {

namespace {

// The order is a contract: insertItem binds these 17 columns as ?1 to ?17 and readItem reads them
// as 0 to 16. A column added in the middle shifts both. The position column is left out because it
// only sorts the rows and has no field in Item; insertItem appends it itself.
constexpr const char* kItemColumns =
    "id, collection_id, kind, name, title, desc, store_graphic, equipment_graphic, cost_coins, cost_credits, "
    "discount_coins, max_games, value, required_level, init_date, finish_date, retired";

// 24 * 60 * 60 * 1000. The 64-bit type matters: 30 days are 2,592,000,000 ms, more than a 32-bit
// int holds.
constexpr std::int64_t kDayMs = 86'400'000;
// No shop price comes near this; a larger one is a damaged row.
constexpr std::int64_t kMaxPrice = 1'000'000;

// Names are appended directly, so both prefixes must end in a slash.
const std::string kItems = "assets/collections/items/";
const std::string kBanners = "assets/collections/banners/";

// The price also picks the description: 0 coins gives the text for a free colour.
Catalogue::Item colour(int id, const std::string& name, const std::string& title, std::int64_t coins) {
    Catalogue::Item item;
    item.id = id;
    item.kind = "color";
    item.name = name;
    item.title = title;
    item.desc = coins == 0 ? "A free colour for your zib." : "A bright colour for your zib.";
    item.storeGraphic = kItems + name;
    item.equipmentGraphic = kItems + name;
    item.costCoins = coins;
    return item;
}

// The discount is a percentage, not an amount of coins.
Catalogue::Item skin(int id, const std::string& name, const std::string& title, const std::string& desc,
                     std::int64_t coins, std::int64_t discount) {
    Catalogue::Item item;
    item.id = id;
    item.kind = "skin";
    item.name = name;
    item.title = title;
    item.desc = desc;
    item.storeGraphic = kItems + name;
    item.equipmentGraphic = kItems + name;
    item.costCoins = coins;
    item.discountCoins = discount;
    return item;
}

// Plain character pointers let the whole table below be constexpr; skill() copies them into
// strings.
struct SkillSeed {
    const char* name; // the special's art, as the match names it
    const char* title;
    const char* desc;
    // Ends up in Item::value.
    int energy;
    std::int64_t coins;
};

// The eleven specials in the match's order, with the match's energy costs.
constexpr std::array<SkillSeed, 11> kSkills{{
    {"Anvil", "Anvil", "Drops an anvil that crushes a whole column.", 40, 60},
    {"fart", "Fart", "A stink that clears the top of a column.", 30, 40},
    {"killOneZib", "Zap", "Takes one zib off the board.", 20, 30},
    {"wololo", "Convert", "Turns one enemy zib to your side.", 30, 50},
    {"wololoAll", "Convert all", "Turns every enemy zib in reach to your side.", 80, 120},
    {"teleport", "Teleport", "Moves one of your zibs to another column.", 20, 30},
    {"switch", "Switch", "Swaps two zibs on the board.", 20, 30},
    {"wind", "Wind", "Blows every zib to one side.", 50, 70},
    {"zeroG", "Zero gravity", "Zibs float up for a turn.", 50, 70},
    {"invisible", "Invisible", "Your next zib cannot be seen.", 30, 40},
    {"inkshot", "Ink shot", "Splashes ink over the rival's board.", 30, 40},
}};

// The shop picture has its own asset, named with a "Store" suffix: Anvil gives AnvilStore for the
// shop and Anvil for the owned item. Every skill is sold with 3 uses per purchase.
Catalogue::Item skill(int id, const SkillSeed& seed) {
    Catalogue::Item item;
    item.id = id;
    item.kind = "skill";
    item.name = seed.name;
    item.title = seed.title;
    item.desc = seed.desc;
    item.storeGraphic = kItems + seed.name + "Store";
    item.equipmentGraphic = kItems + seed.name;
    item.costCoins = seed.coins;
    item.maxGames = 3;
    item.value = seed.energy;
    return item;
}

// The starting energy makes the name, title and art as well: 50 gives "energy50", "Energy 50" and
// one picture for both shop and equipment.
Catalogue::Item energy(int id, int start, std::int64_t coins, int level) {
    Catalogue::Item item;
    item.id = id;
    item.kind = "energy";
    item.name = "energy" + std::to_string(start);
    item.title = "Energy " + std::to_string(start);
    item.desc = "Start every match with " + std::to_string(start) + " energy.";
    item.storeGraphic = kItems + item.name;
    item.equipmentGraphic = item.storeGraphic;
    item.costCoins = coins;
    item.value = start;
    item.requiredLevel = level;
    return item;
}

Catalogue::Collection collection(int id, const std::string& title, const std::string& description,
                                 const std::string& banner, std::vector<Catalogue::Item> items) {
    // Filled by position, so the values must follow the field order of Collection: id, title,
    // description, graphic, items.
    return {id, title, description, kBanners + banner, std::move(items)};
}

} // namespace

Catalogue::Catalogue(Database& db)
    : db_(db) {
    // Runs at every construction. IF NOT EXISTS keeps the stored rows, but it also means that a
    // column added here does not reach a table that already exists. Collection ids are the primary
    // key across all stores, so two stores cannot use the same id.
    db_.exec(R"sql(
CREATE TABLE IF NOT EXISTS store_collections (
    id          INTEGER PRIMARY KEY,
    store_id    INTEGER NOT NULL,
    title       TEXT NOT NULL,
    description TEXT NOT NULL,
    graphic     TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS store_items (
    id                INTEGER PRIMARY KEY,
    collection_id     INTEGER NOT NULL REFERENCES store_collections(id),
    position          INTEGER NOT NULL,
    kind              TEXT NOT NULL,
    name              TEXT NOT NULL,
    title             TEXT NOT NULL,
    desc              TEXT NOT NULL,
    store_graphic     TEXT NOT NULL,
    equipment_graphic TEXT NOT NULL,
    cost_coins        INTEGER NOT NULL DEFAULT 0,
    cost_credits      INTEGER NOT NULL DEFAULT 0,
    discount_coins    INTEGER NOT NULL DEFAULT 0,
    max_games         INTEGER NOT NULL DEFAULT 0,
    value             INTEGER NOT NULL DEFAULT 0,
    required_level    INTEGER NOT NULL DEFAULT 0,
    init_date         INTEGER NOT NULL DEFAULT 0,
    finish_date       INTEGER NOT NULL DEFAULT 0,
    retired           INTEGER NOT NULL DEFAULT 0
);
)sql");
}

void Catalogue::seedIfEmpty(std::int64_t nowMs) {
    auto count = db_.prepare("SELECT COUNT(*) FROM store_collections");
    // A collection of any store stops the seeding, so later edits to the seeds below do not reach
    // a database that is already filled.
    if (count.step() && count.integer(0) > 0) {
        return;
    }
    std::vector<Item> skills;
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
        // Ids follow the table order, 701 for Anvil to 711 for inkshot. Owned items are looked up
        // by item id, so reordering kSkills would give the ids other meanings in a newly seeded
        // database.
        skills.push_back(skill(701 + static_cast<int>(i), kSkills[i]));
    }
    // Index 4 is wololoAll: 120 coins less 25 percent is 90. These changes go by index and must
    // come before the list is moved into its collection below.
    skills[4].discountCoins = 25;
    // Index 7 is wind, dated one day back so that its start already lies in the past.
    skills[7].initDate = nowMs - kDayMs;

    // 300 coins less 20 percent makes 240.
    auto bunny = skin(402, "bunny", "Bunny", "Long ears and a fluffy tail.", 300, 20);
    bunny.initDate = nowMs - kDayMs;
    auto pirate = skin(404, "pirate", "Pirate", "Only for a month: a hat and an eye patch.", 600, 0);
    // Shop::refusalFor stops selling it once the time is past this date; the other seeds keep 0,
    // which means no end.
    pirate.finishDate = nowMs + 30 * kDayMs;

    // The order of the items in each list becomes their position, and so their order in the shop.
    const Collection seeds[] = {
        collection(coloursCollection, "Colours", "Give your zib a colour of its own.", "colours",
                   {colour(301, "green", "Green", 0), colour(302, "orange", "Orange", 0),
                    colour(303, "blue", "Blue", 0), colour(304, "red", "Red", 0),
                    colour(305, "yellow", "Yellow", 50), colour(306, "purple", "Purple", 50),
                    colour(307, "white", "White", 80), colour(308, "black", "Black", 80),
                    colour(309, "brown", "Brown", 100)}),
        collection(skinsCollection, "Skins", "Dress your zib up.", "skins",
                   {skin(401, "skin1", "Classic", "The zib as it hatched, with a little crest.", 150, 0),
                    bunny, skin(403, "viking", "Viking", "Horns, a helmet and a brave face.", 400, 0),
                    pirate}),
        collection(skillsCollection, "Skills", "Specials to play in a match: three uses each.", "skills",
                   std::move(skills)),
        collection(energyCollection, "Energy", "Start your matches with more energy.", "energy",
                   {energy(801, 50, 100, 0), energy(802, 70, 250, 3), energy(803, 100, 500, 6)}),
    };
    // All collections go in under one commit. If a part were kept after a failure, the next start
    // would find a collection, take the catalogue for filled and never add the rest.
    Transaction transaction(db_);
    for (const auto& seed : seeds) {
        if (!add(shopStoreId, seed)) {
            Log::error("Catalogue", "seedIfEmpty", "the catalogue was not written");
            return;
        }
    }
    transaction.commit();
}

// Writes the collection first because its items refer to it, then stops at the first row that
// fails, such as one with an id already taken. It opens no transaction of its own: rows written
// before the failure stay unless the caller has one open, as seedIfEmpty does.
bool Catalogue::add(int storeId, const Collection& collection) {
    auto insert = db_.prepare("INSERT INTO store_collections (id, store_id, title, description, graphic) "
                              "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, std::int64_t{collection.id})
        .bind(2, std::int64_t{storeId})
        .bind(3, collection.title)
        .bind(4, collection.description)
        .bind(5, collection.graphic);
    insert.step();
    if (!insert.ok()) {
        return false;
    }
    int position = 0;
    // Works on a copy so that the collection's id can be set on it; whatever collectionId the
    // caller left in the item is ignored.
    for (auto item : collection.items) {
        item.collectionId = collection.id;
        if (!insertItem(item, position++)) {
            return false;
        }
    }
    return true;
}

// The position becomes the 18th value, after the shared columns. A new column needs a placeholder
// here, a bind below and a line in readItem.
bool Catalogue::insertItem(const Item& item, int position) {
    auto insert = db_.prepare(std::string("INSERT INTO store_items (") + kItemColumns +
                              ", position) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                              "?14, ?15, ?16, ?17, ?18)");
    // Bind numbers start at 1 while readItem's indexes start at 0, so ?9 here is column 8 there,
    // the coin price.
    insert.bind(1, std::int64_t{item.id})
        .bind(2, std::int64_t{item.collectionId})
        .bind(3, item.kind)
        .bind(4, item.name)
        .bind(5, item.title)
        .bind(6, item.desc)
        .bind(7, item.storeGraphic)
        .bind(8, item.equipmentGraphic)
        .bind(9, item.costCoins)
        .bind(10, item.costCredits)
        .bind(11, item.discountCoins)
        .bind(12, std::int64_t{item.maxGames})
        .bind(13, std::int64_t{item.value})
        .bind(14, std::int64_t{item.requiredLevel})
        .bind(15, item.initDate)
        .bind(16, item.finishDate)
        .bind(17, std::int64_t{item.retired ? 1 : 0})
        .bind(18, std::int64_t{position});
    insert.step();
    return insert.ok();
}

// Expects a row selected with kItemColumns and nothing before it, already stepped to. The position
// is not read back; it shows only in the order of the rows.
Catalogue::Item Catalogue::readItem(const Statement& row) {
    Item item;
    item.id = static_cast<int>(row.integer(0));
    item.collectionId = static_cast<int>(row.integer(1));
    item.kind = row.text(2);
    item.name = row.text(3);
    item.title = row.text(4);
    item.desc = row.text(5);
    item.storeGraphic = row.text(6);
    item.equipmentGraphic = row.text(7);
    item.costCoins = row.integer(8);
    item.costCredits = row.integer(9);
    item.discountCoins = row.integer(10);
    item.maxGames = static_cast<int>(row.integer(11));
    item.value = static_cast<int>(row.integer(12));
    item.requiredLevel = static_cast<int>(row.integer(13));
    item.initDate = row.integer(14);
    item.finishDate = row.integer(15);
    // SQLite has no boolean type, so the flag is stored as 0 or 1.
    item.retired = row.integer(16) != 0;
    return item;
}

// Reads the collections first, then runs one item query for each. A store without collections
// gives an empty list, while a collection whose items are all retired is still returned, with no
// items.
std::vector<Catalogue::Collection> Catalogue::collections(int storeId) {
    std::vector<Collection> out;
    auto query =
        db_.prepare("SELECT id, title, description, graphic FROM store_collections WHERE store_id = ?1 "
                    "ORDER BY id");
    query.bind(1, std::int64_t{storeId});
    while (query.step()) {
        out.push_back({static_cast<int>(query.integer(0)), query.text(1), query.text(2), query.text(3), {}});
    }
    for (auto& c : out) {
        // The retired filter is here and not in readItem, since find shares that method and must
        // still see retired items.
        auto items =
            db_.prepare(std::string("SELECT ") + kItemColumns +
                        " FROM store_items WHERE collection_id = ?1 AND retired = 0 ORDER BY position");
        items.bind(1, std::int64_t{c.id});
        while (items.step()) {
            c.items.push_back(readItem(items));
        }
    }
    return out;
}

// Does not look at the sale state, so a caller that sells must check retirement and dates itself,
// as Shop::refusalFor does.
std::optional<Catalogue::Item> Catalogue::find(int itemId) {
    auto query = db_.prepare(std::string("SELECT ") + kItemColumns + " FROM store_items WHERE id = ?1");
    query.bind(1, std::int64_t{itemId});
    if (!query.step()) {
        return std::nullopt;
    }
    return readItem(query);
}

std::optional<std::int64_t> Catalogue::coinPrice(const Item& item) {
    // The limits also keep the product below small: at most 1,000,000 * 100, far from overflowing.
    if (item.costCoins < 0 || item.costCoins > kMaxPrice || item.discountCoins < 0 ||
        item.discountCoins > 100) {
        return std::nullopt;
    }
    // Multiplies before dividing, because the percentage divided first would be cut to 0. 50 coins
    // at 25 percent off is 3750 / 100, so 37. A discount of 100 gives a price of 0, which is a
    // valid price and not a refusal.
    return item.costCoins * (100 - item.discountCoins) / 100;
}

} // namespace server
