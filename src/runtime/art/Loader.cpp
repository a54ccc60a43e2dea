/*
 * Turns one read asset into a child node and an event. load() and fail() clear the old state, then
 * leave the outcome in a scheduled call; finish() or reportError() later fills content_ and only
 * then dispatches, so listeners find the new content in place. address_ survives clear() for use
 * in log lines.
 */
#include "runtime/art/Loader.h"

#include "runtime/art/LoadEvent.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Clip.h"

namespace runtime {

Loader::Loader(LoaderContext& context)
    : context_(context) {}

Loader::~Loader() {
    // The scheduled call holds a raw this, so it must not run after the loader is gone.
    pending_.cancel();
}

void Loader::load(std::string_view address) {
    clear();
    address_ = address;
    // The result waits in the call, so a loader that is cleared or
    // destroyed first simply drops it.
    auto result = std::make_shared<AssetReader::Result>(AssetReader::read(context_.assetRoot, address));
    pending_ = context_.scheduler.callLater(
        0, [this, result] { finish(std::move(*result)); }, this);
}

void Loader::fail(std::string_view address, std::string text) {
    clear();
    address_ = address;
    pending_ = context_.scheduler.callLater(
        0, [this, text = std::move(text)] { reportError(text); }, this);
}

bool Loader::hasClass(std::string_view name) const {
    return file_ && file_->hasClass(name);
}

std::shared_ptr<Node> Loader::createClass(std::string_view name) const {
    if (!file_) {
        Log::warn("Loader", "createClass", "\"" + std::string(name) + "\": nothing loaded from " + address_);
        return std::make_shared<Clip>();
    }
    return file_->createClass(name);
}

void Loader::finish(AssetReader::Result result) {
    if (!result.error.empty()) {
        reportError(std::move(result.error));
        return;
    }
    if (result.picture) {
        show(std::make_shared<Bitmap>(std::move(result.picture), true));
    } else {
        std::string error;
        file_ = context_.library.addFile(std::move(*result.art), std::move(result.bitmaps), error);
        if (!file_) {
            reportError("malformed art file: " + error);
            return;
        }
        show(file_->createRoot());
    }
    LoadEvent event(EventType::complete, this);
    // A listener may release the last owner of this loader; the extra reference keeps it alive
    // until dispatchEvent() returns. It is null when no shared_ptr owns the loader.
    const auto keepAlive = weak_from_this().lock();
    dispatchEvent(event);
}

// Does not remove an earlier child; it relies on clear() having run in load() or fail().
void Loader::show(std::shared_ptr<Node> content) {
    content_ = std::move(content);
    addChild(content_);
}

void Loader::reportError(std::string text) {
    Log::warn("Loader", "load", address_ + " >> " + text);
    // A non-empty error_ is what makes loaded() false, since a failed load sets content_ too.
    error_ = std::move(text);
    show(placeholder_.empty() ? std::make_shared<Clip>() : context_.library.create(placeholder_));
    LoadEvent event(LoadEvent::ioError, this, error_);
    const auto keepAlive = weak_from_this().lock();
    dispatchEvent(event);
}

void Loader::clear() {
    pending_.cancel();
    pending_ = {};
    if (content_) {
        // Must come before the reset, which gives up the pointer removeChild() needs.
        removeChild(content_.get());
    }
    content_.reset();
    file_.reset();
    error_.clear();
}

} // namespace runtime
