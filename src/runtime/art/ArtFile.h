#pragma once

#include "runtime/art/ArtModel.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Timeline.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// One art file that has joined the class registry: it makes its main clip
// and instances of its classes on demand, any number of times. Names it
// refers to were settled when it joined (see ArtLibrary::addFile), so a
// class registered later never changes what this file shows.
class ArtFile : public std::enable_shared_from_this<ArtFile> {
public:
    using Factory = std::function<std::shared_ptr<Node>()>;
    using Bitmaps = std::map<std::string, std::shared_ptr<BitmapData>, std::less<>>;

    ArtFile(art::ArtFileData data, Bitmaps bitmaps);

    // The file's main clip, a new one on every call.
    std::shared_ptr<Clip> createRoot() const;

    // The classes this file exports. Creating one gives the process's first
    // definition of that name: the app's own where the file carries a copy.
    // An unknown name gives an empty clip (logged), never null.
    bool hasClass(std::string_view name) const;
    std::shared_ptr<Node> createClass(std::string_view name) const;
    std::vector<std::string> classNames() const;

    const art::ArtFileData& data() const { return data_; }

private:
    friend class ArtLibrary;

    std::shared_ptr<Clip> createSymbol(const art::SymbolDef& symbol) const;
    std::shared_ptr<Node> createNamed(const std::string& name) const;
    std::shared_ptr<Node> createChild(const art::ChildDef& child) const;
    std::shared_ptr<const Timeline> timelineOf(const art::SymbolDef& symbol) const;

    art::ArtFileData data_;
    Bitmaps bitmaps_;
    // Referenced names that were already defined when the file joined.
    std::map<std::string, Factory, std::less<>> outside_;
    // Exported names and the definition each one stands for.
    std::map<std::string, Factory, std::less<>> exports_;
    mutable std::map<const art::SymbolDef*, std::shared_ptr<const Timeline>> timelines_;
};

} // namespace runtime
