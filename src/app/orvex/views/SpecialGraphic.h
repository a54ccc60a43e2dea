#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Loader;
class Node;
} // namespace runtime

namespace orvex {

// Loads a special's graphic through the app's asset loader (once per
// address) and hands back a maker of its clip: the class named like the
// file. Addresses outside the items folder fail without a load. The loads
// are kept here until their outcome, which a loader that nothing holds
// would never deliver.
class SpecialGraphic {
public:
    using Maker = std::function<std::shared_ptr<runtime::Node>()>;

    void load(app::ZiboMobileiOS& root, const std::string& url, std::function<void(Maker)> loaded,
              std::function<void(const std::string& error)> failed);

private:
    std::vector<std::shared_ptr<runtime::Loader>> pending_;
};

} // namespace orvex
