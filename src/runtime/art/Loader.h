#pragma once

#include "runtime/art/ArtFile.h"
#include "runtime/art/AssetReader.h"
#include "runtime/art/LoaderContext.h"
#include "runtime/core/CallHandle.h"
#include "runtime/display/Container.h"

#include <memory>
#include <string>
#include <string_view>

namespace runtime {

// A display node that loads one asset (an art file or a PNG picture) and
// shows it as its only child. The file is read at once, but the outcome is
// delivered on a later tick: then content() is set and the loader dispatches
// EventType::complete or LoadEvent::ioError (a LoadEvent with the reason).
// A failed load shows the placeholder class, when one is set, or an empty clip.
class Loader : public Container {
public:
    explicit Loader(LoaderContext& context);
    ~Loader() override;

    // Replaces whatever the loader held or was loading.
    void load(std::string_view address);
    // Fails with this text on a later tick, as a load of the address would
    // (for when another loader's load of the same address has failed).
    void fail(std::string_view address, std::string text);

    // The class shown in place of content when a load fails.
    void setPlaceholder(std::string className) { placeholder_ = std::move(className); }

    const std::string& address() const { return address_; }
    bool loading() const { return pending_.pending(); }
    bool loaded() const { return content_ != nullptr && error_.empty(); }
    const std::string& errorText() const { return error_; }

    // The main clip of the file or the picture; null before the outcome.
    const std::shared_ptr<Node>& content() const { return content_; }
    // The loaded art file; null for a picture or before the outcome.
    const std::shared_ptr<ArtFile>& file() const { return file_; }
    // The classes the loaded file exports.
    bool hasClass(std::string_view name) const;
    // An instance of an exported class; an empty clip (logged) when the file exports no such class.
    std::shared_ptr<Node> createClass(std::string_view name) const;

private:
    void finish(AssetReader::Result result);
    void show(std::shared_ptr<Node> content);
    void reportError(std::string text);
    void clear();

    LoaderContext& context_;
    std::string address_;
    std::string placeholder_;
    std::string error_;
    std::shared_ptr<Node> content_;
    std::shared_ptr<ArtFile> file_;
    CallHandle pending_;
};

} // namespace runtime
