#include "runtime/art/ArtModel.h"

#include <algorithm>

namespace runtime::art {

const Placement& ChildDef::placementAt(int frame) const {
    // keys is never empty once parsed; the first key is the child's first frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const std::pair<int, Placement>& key) { return f < key.first; });
    return next == keys.begin() ? keys.front().second : std::prev(next)->second;
}

const SymbolDef* ArtFileData::find(const std::string& className) const {
    auto it = std::find_if(symbols.begin(), symbols.end(),
                           [&](const SymbolDef& s) { return s.className == className; });
    return it == symbols.end() ? nullptr : &*it;
}

} // namespace runtime::art
