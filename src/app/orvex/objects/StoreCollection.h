#pragma once

#include "orvex/objects/StoreItem.h"

#include <string>
#include <vector>

namespace orvex {

// A collection of the catalogue, with its banner and its items in order.
struct StoreCollection {
    int id = 0;
    std::string title;
    std::string desc;
    std::string graphic;
    std::vector<StoreItem> myItems;
};

} // namespace orvex
