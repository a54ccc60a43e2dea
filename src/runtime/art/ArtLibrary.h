#pragma once

#include "runtime/art/ArtFile.h"
#include "runtime/art/ArtModel.h"
#include "runtime/display/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace runtime {

// The process's one space of class names. The app registers its code classes
// first; art files add their exported classes as they load. A name keeps its
// first definition for good, so the app's own classes win over a file's copy
// and a file never changes what an earlier one shows.
class ArtLibrary {
public:
    using Factory = ArtFile::Factory;

    // False (and logged) when the name is already defined; the first stays.
    bool defineClass(const std::string& name, Factory factory);
    bool hasClass(std::string_view name) const;
    // An instance of the class; for an unknown name (logged) an instance of
    // the placeholder class when that is known, else an empty clip. Never null.
    std::shared_ptr<Node> create(std::string_view name, std::string_view placeholder = {}) const;

    // Checks that every name the file refers to is defined (here or in the
    // file) and that no symbol contains itself, then adds the file's exported
    // classes that are not yet defined. All or nothing: on a refusal nothing
    // is added, the reason is in `error` and the result is null.
    std::shared_ptr<ArtFile> addFile(art::ArtFileData data, ArtFile::Bitmaps bitmaps, std::string& error);

private:
    std::string checkReferences(const art::ArtFileData& data) const;
    static std::string findLoop(const art::ArtFileData& data,
                                const std::function<bool(const std::string&)>& inside);

    std::map<std::string, Factory, std::less<>> classes_;
};

} // namespace runtime
