#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

// One themed zone of the island, split into four stages (sub-zones) with
// their own stake and target. Records are made by ZonesToPlay and shared by
// every holder, so a value written into one (the map's subType) is seen by all.
struct Zone {
    static constexpr int subZoneCount = 4;

    int id = 0;
    std::string name;
    // Shown on the zone tooltip and used by the lookup by level; stages open
    // by scenario progress alone.
    int levelRequired = 0;
    std::array<int, subZoneCount> matchCoins{};
    std::array<int, subZoneCount> zibsToWin{};
    // "assets/skins/" + skin name: the board skin behind the match.
    std::string skin;
    std::uint32_t ca = 0;
    std::uint32_t cb = 0;
    // Class name of the zone's icon clip.
    std::string i;
    std::string uf;
    std::string h;
    bool available = true;
    bool bank = false;
    bool shop = false;
    // The stage the island map picked just before asking for a room.
    std::optional<int> subType;

    // The stake and the target of one stage; a sub-zone outside 0..3 is
    // logged and read as the nearest one.
    int coinsOf(int subZone) const;
    int zibsToWinOf(int subZone) const;
};

} // namespace orvex
