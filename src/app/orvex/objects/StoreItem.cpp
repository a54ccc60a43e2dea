/*
 * Cuts the base name out of the picture's address, so both "x/red.png" and "a.b/red" give "red".
 */
#include "orvex/objects/StoreItem.h"

namespace orvex {

std::string StoreItem::stem() const {
    const auto slash = storeGraphic.rfind('/');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = storeGraphic.rfind('.');
    // A dot before the last slash belongs to a folder and must not end the name.
    const auto end = dot == std::string::npos || dot < start ? storeGraphic.size() : dot;
    return storeGraphic.substr(start, end - start);
}

} // namespace orvex
