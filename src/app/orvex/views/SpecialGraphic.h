#pragma once

#include <functional>
#include <memory>
#include <string>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Node;
}

namespace orvex {

// Loads a special's graphic through the app's asset loader (once per
// address) and hands back a maker of its clip: the class named like the
// file. Addresses outside the items folder fail without a load.
class SpecialGraphic {
public:
    using Maker = std::function<std::shared_ptr<runtime::Node>()>;

    static void load(app::ZiboMobileiOS& root, const std::string& url, std::function<void(Maker)> loaded,
                     std::function<void(const std::string& error)> failed);
};

} // namespace orvex
