#include "orvex/views/SpecialGraphic.h"

#include "ZiboMobileiOS.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/utils/constants/Specials.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/art/Loader.h"
#include "runtime/core/Log.h"

namespace orvex {

void SpecialGraphic::load(app::ZiboMobileiOS& root, const std::string& url, std::function<void(Maker)> loaded,
                          std::function<void(const std::string& error)> failed) {
    if (!Specials::isItemAddress(url)) {
        runtime::Log::warn("SpecialGraphic", "load", "not a special's graphic: \"" + url + "\"");
        failed("not a special's graphic");
        return;
    }
    auto loader = std::make_shared<runtime::Loader>(root.myLoaderContext);
    const std::string name = SimpleUtils::baseName(url);
    // The asset loader's record of the address keeps the loader while it loads.
    auto key = std::make_shared<runtime::ListenerKey>();
    std::weak_ptr<runtime::Loader> weak = loader;
    *key = loader->addListener(runtime::LoadEvent::ioError, [weak, key, failed](runtime::Event& event) {
        if (auto alive = weak.lock()) {
            alive->removeListener(runtime::LoadEvent::ioError, *key);
        }
        failed(static_cast<runtime::LoadEvent&>(event).text);
    });
    SimpleUtils::load(loader, url, [name, loaded, weak, key](runtime::Event*, SimpleUtils::Params& params) {
        if (auto alive = weak.lock()) {
            alive->removeListener(runtime::LoadEvent::ioError, *key);
        }
        const auto first = params.size() >= 2
                               ? std::any_cast<std::shared_ptr<runtime::Loader>>(params[params.size() - 2])
                               : nullptr;
        if (!first) {
            return;
        }
        loaded([first, name] { return first->createClass(name); });
    });
}

} // namespace orvex
