/*
 * Turns the address of a special's graphic into a callback that builds its clip, checking the
 * address first, then watching for a load error and for completion, of which each drops the error
 * listener before it answers.
 */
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
    // Loaders that have finished with content are let go here, at the next call, so a loader stays
    // alive at least until its own callbacks have run.
    std::erase_if(pending_, [](const auto& done) { return !done->loading() && done->content() != nullptr; });
    auto loader = std::make_shared<runtime::Loader>(root.myLoaderContext);
    pending_.push_back(loader);
    const std::string name = SimpleUtils::baseName(url);
    // The listener has to remove itself, but its key exists only once addListener has returned, so
    // both share a slot that is filled afterwards.
    auto key = std::make_shared<runtime::ListenerKey>();
    // The loader holds these callbacks; a shared pointer inside them would keep it alive through
    // itself.
    std::weak_ptr<runtime::Loader> weak = loader;
    *key = loader->addListener(runtime::LoadEvent::ioError, [weak, key, failed](runtime::Event& event) {
        if (auto alive = weak.lock()) {
            alive->removeListener(runtime::LoadEvent::ioError, *key);
        }
        failed(static_cast<runtime::LoadEvent&>(event).text);
    });
    SimpleUtils::load(loader, url, [name, loaded, weak, key](runtime::Event*, SimpleUtils::Params& params) {
        auto alive = weak.lock();
        if (alive) {
            alive->removeListener(runtime::LoadEvent::ioError, *key);
        }
        // The first load of an address answers with its own loader; a later one names the first.
        const auto first = params.size() >= 2
                               ? std::any_cast<std::shared_ptr<runtime::Loader>>(params[params.size() - 2])
                               : alive;
        if (!first) {
            return;
        }
        loaded([first, name] { return first->createClass(name); });
    });
}

} // namespace orvex
