/*
 * Loads a picture by address and fits it into a holder. show puts an empty loader in the holder,
 * hooks up its listeners and starts the load; success leads through onLoaded to fit, while failure
 * calls show once more with the placeholder. The loader's place in the holder ties these steps
 * together: the listeners find the holder through its parent, so a loader taken out of its holder
 * meanwhile is neither fitted nor replaced.
 */
#include "orvex/views/ItemPicture.h"

#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/utils/SimpleUtils.h"
#include "runtime/art/AssetPath.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/art/Loader.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"

namespace orvex {

namespace {

constexpr const char* logClass = "ItemPicture";

} // namespace

// Gives "cat" for "items/cat.swf" and "cat.v2" for "items/cat.v2.swf". A dot before the last slash
// belongs to a folder, so "a.b/cat" gives "cat".
std::string ItemPicture::stem(const std::string& address) {
    const auto slash = address.rfind('/');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = address.rfind('.');
    const auto end = dot == std::string::npos || dot < start ? address.size() : dot;
    return address.substr(start, end - start);
}

double ItemPicture::roomAbove(const runtime::Container& clip, std::string_view holder,
                              std::string_view text) {
    constexpr double margin = 4;
    const auto picture = clip.childByName(holder);
    const auto below = clip.childByName(text);
    if (!picture || !below || below->y() <= picture->y() + margin) {
        return 0;
    }
    // Doubled because the picture is centred on the holder's origin, and only its lower half
    // reaches towards the text. A holder at y 10 and a text at 64 leave 50 after the margin, so
    // 100 in all.
    return 2 * (below->y() - picture->y() - margin);
}

void ItemPicture::show(app::ZiboMobileiOS& root, const std::shared_ptr<runtime::Container>& holder,
                       const std::string& address, const Options& options) {
    if (!holder) {
        return;
    }
    holder->removeAllChildren();
    auto loader = std::make_shared<runtime::Loader>(root.myLoaderContext);
    holder->addChild(loader);
    const bool allowed = runtime::AssetPath::isWithin(address, options.folder);
    if (!allowed) {
        runtime::Log::warn(logClass, "show", "not a picture of " + options.folder + ": \"" + address + "\"");
    }
    const auto name = stem(address);
    // The listeners belong to the loader; a shared pointer inside them would make it keep itself
    // alive.
    std::weak_ptr<runtime::Loader> weak = loader;
    loader->addListener(runtime::EventType::complete, [weak, name, options](runtime::Event&) {
        if (auto done = weak.lock()) {
            onLoaded(done, name, options);
        }
    });
    // root is held by reference and must outlive the load.
    loader->addListener(runtime::LoadEvent::ioError, [weak, &root, options](runtime::Event&) {
        auto failed = weak.lock();
        auto* parent = failed ? failed->parent() : nullptr;
        // Stops a failing placeholder from loading itself for ever. Only the start is compared,
        // because the address loaded has the time added to it.
        if (!parent || !options.placeholder || failed->address().rfind(soonAddress, 0) == 0) {
            return;
        }
        auto next = options;
        // The caller's folder may be another one, and the placeholder would then be refused.
        next.folder = "assets/collections/items/";
        show(root, std::static_pointer_cast<runtime::Container>(parent->shared_from_this()), soonAddress,
             next);
    });
    // An address outside the folder is never loaded; a fixed one goes in its place and passes
    // through the same listeners. The time makes each request's address new, so a stored copy
    // doesn't answer it. The stem was taken before this suffix was added.
    const auto fresh = (allowed ? address : std::string("assets/collections/items/refused")) + "?" +
                       std::to_string(root.runtime().clock().nowMs());
    loader->load(fresh);
}

void ItemPicture::onLoaded(const std::shared_ptr<runtime::Loader>& loader, const std::string& stem,
                           const Options& options) {
    auto content = std::dynamic_pointer_cast<runtime::Container>(loader->content());
    // Content that is not a container is left as loaded, without colouring or fitting.
    if (!content) {
        return;
    }
    if (content->numChildren() == 0 && loader->hasClass(stem)) {
        content->addChild(loader->createClass(stem));
    } else if (auto piece = std::dynamic_pointer_cast<app::Piece>(content->childAt(0))) {
        piece->setFaceColor(SimpleUtils::getColorFromString(stem));
        piece->desactivateEyes();
        piece->desactivateRandomExpression();
        piece->setCacheAsBitmap(true);
    }
    if (auto* holder = loader->parent()) {
        fit(*holder, *loader, options.width, options.height);
    }
}

void ItemPicture::fit(runtime::Container& holder, runtime::Loader& loader, double width, double height) {
    auto bounds = loader.boundsIn(&holder);
    if (width <= 0 || bounds.width <= 0) {
        return;
    }
    // The width decides unless the height then comes out too tall. For 200 by 300 into 100 by 120,
    // the factor 0.5 would give a height of 150, so it becomes 0.4 and the picture 80 by 120.
    double factor = width / bounds.width;
    if (height > 0 && bounds.height * factor > height) {
        factor = height / bounds.height;
    }
    loader.setScale(loader.scaleX() * factor);
    // Measured again, as scaling moved the edges. A left edge at -10 and a width of 100 shift the
    // loader by 10 - 50 = -40, which puts the centre on 0.
    bounds = loader.boundsIn(&holder);
    loader.setPosition(loader.x() - bounds.x - bounds.width / 2, loader.y() - bounds.y - bounds.height / 2);
}

} // namespace orvex
