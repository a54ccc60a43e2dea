#pragma once

#include "orvex/utils/constants/Special.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The table of the eleven specials. A skill names its special by the base
// name of its graphic; the opponent's steps name it by id.
class Specials {
public:
    static constexpr int ANVIL = 0;
    static constexpr int FART = 1;
    static constexpr int KILLONEZIB = 2;
    static constexpr int WOLOLO = 3;
    static constexpr int WOLOLOALL = 4;
    static constexpr int TELEPORT = 5;
    static constexpr int SWITCH = 6;
    static constexpr int WIND = 7;
    static constexpr int ZEROG = 8;
    static constexpr int INVISIBLE = 9;
    static constexpr int INKSHOT = 10;
    static constexpr int count = 11;

    static constexpr std::string_view FOLDER = "assets/collections/items/";
    static constexpr std::string_view ANVIL_URL = "assets/collections/items/Anvil";
    static constexpr std::string_view FART_URL = "assets/collections/items/fart";
    static constexpr std::string_view KILLONEZIB_URL = "assets/collections/items/killOneZib";
    static constexpr std::string_view WOLOLO_URL = "assets/collections/items/wololo";
    static constexpr std::string_view WOLOLOALL_URL = "assets/collections/items/wololoAll";
    static constexpr std::string_view TELEPORT_URL = "assets/collections/items/teleport";
    static constexpr std::string_view SWITCH_URL = "assets/collections/items/switch";
    static constexpr std::string_view WIND_URL = "assets/collections/items/wind";
    static constexpr std::string_view ZEROG_URL = "assets/collections/items/zeroG";
    static constexpr std::string_view INVISIBLE_URL = "assets/collections/items/invisible";
    static constexpr std::string_view INKSHOT_URL = "assets/collections/items/inkshot";
    // The ink overlay the ink shot spreads over the board.
    static constexpr std::string_view INKSHOTGROUP_URL = "assets/collections/items/inkshotGroup";

    static const std::array<Special, count>& all();
    static std::optional<Special> byId(int id);
    // The id whose constant equals the name in upper case ("zeroG" gives
    // ZEROG). A name outside the table gives nothing: such a skill is
    // skipped rather than played as some other special.
    static std::optional<int> getSpecialByName(std::string_view name);
    // The skill bar's icon of a graphic: the same folder and base name with
    // "Store" behind it.
    static std::string iconUrl(std::string_view graphicUrl);
    // Whether an address the server sent may name a special's art: a
    // readable address inside the items folder.
    static bool isItemAddress(std::string_view url);
};

} // namespace orvex
