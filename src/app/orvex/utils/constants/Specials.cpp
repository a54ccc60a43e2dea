/*
 * Keeps the table of specials and looks rows up in it, by id through direct indexing and by name
 * through a search. The table is built on the first call of all() and stays constant, so both
 * lookups share it. The two address helpers work on text alone and don't consult the table.
 */
#include "orvex/utils/constants/Specials.h"

#include "orvex/utils/SimpleUtils.h"
#include "runtime/art/AssetPath.h"

#include <algorithm>
#include <cctype>

namespace orvex {

const std::array<Special, Specials::count>& Specials::all() {
    // Row n must hold id n, because byId uses the id as an index and doesn't compare it with the
    // row.
    static const std::array<Special, count> table{{
        {ANVIL, "ANVIL", ANVIL_URL},
        {FART, "FART", FART_URL},
        {KILLONEZIB, "KILLONEZIB", KILLONEZIB_URL},
        {WOLOLO, "WOLOLO", WOLOLO_URL},
        {WOLOLOALL, "WOLOLOALL", WOLOLOALL_URL},
        {TELEPORT, "TELEPORT", TELEPORT_URL},
        {SWITCH, "SWITCH", SWITCH_URL},
        {WIND, "WIND", WIND_URL},
        {ZEROG, "ZEROG", ZEROG_URL},
        {INVISIBLE, "INVISIBLE", INVISIBLE_URL},
        {INKSHOT, "INKSHOT", INKSHOT_URL},
    }};
    return table;
}

std::optional<Special> Specials::byId(int id) {
    if (id < 0 || id >= count) {
        return std::nullopt;
    }
    return all()[static_cast<std::size_t>(id)];
}

std::optional<int> Specials::getSpecialByName(std::string_view name) {
    std::string upper(name);
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto& table = all();
    const auto hit =
        std::find_if(table.begin(), table.end(), [&](const Special& s) { return s.name == upper; });
    if (hit == table.end()) {
        return std::nullopt;
    }
    return hit->id;
}

std::string Specials::iconUrl(std::string_view graphicUrl) {
    const std::string_view path = runtime::AssetPath::withoutQuery(graphicUrl);
    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash, so "assets/collections/items/zeroG" gives
    // "assets/collections/items/zeroGStore"; an address without a slash gets an empty folder.
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    return std::string(folder) + SimpleUtils::baseName(path) + "Store";
}

bool Specials::isItemAddress(std::string_view url) {
    return runtime::AssetPath::isWithin(url, FOLDER);
}

} // namespace orvex
