#pragma once

#include <optional>
#include <string_view>

namespace server::match {

// The eleven specials by their wire id ("type" of a special "step.drop").
enum class Special : int {
    Anvil = 0,
    Fart = 1,
    KillOne = 2,
    Convert = 3,
    ConvertAll = 4,
    Teleport = 5,
    Switch = 6,
    Wind = 7,
    ZeroGravity = 8,
    Invisible = 9,
    InkShot = 10,
};

inline constexpr int kSpecialCount = 11;

std::optional<Special> specialFromId(int id);
// The graphic's base name under "assets/collections/items/", which the
// client turns back into the special's id.
std::string_view specialAssetName(Special special);
// Energy one use costs unless the item says otherwise.
int defaultEnergyCost(Special special);

} // namespace server::match
