/*
 * Keeps the registry of class names and lets art files join it. addFile first checks the whole
 * file without changing anything, then makes the ArtFile, settles the names it refers to and
 * registers its new exported classes. Registered factories hold their file strongly, while the
 * file's own entries hold it weakly, so the file lives as long as the registry needs it and no
 * ownership cycle forms.
 */
#include "runtime/art/ArtLibrary.h"

#include "runtime/core/Log.h"
#include "runtime/display/Clip.h"

#include <algorithm>
#include <set>
#include <vector>

namespace runtime {

bool ArtLibrary::defineClass(const std::string& name, Factory factory) {
    if (name.empty() || !factory) {
        Log::warn("ArtLibrary", "defineClass", "a class needs a name and a factory");
        return false;
    }
    if (!classes_.emplace(name, std::move(factory)).second) {
        Log::info("ArtLibrary", "defineClass",
                  "\"" + name + "\" is already defined; the first definition stays");
        return false;
    }
    return true;
}

bool ArtLibrary::hasClass(std::string_view name) const {
    return classes_.find(name) != classes_.end();
}

std::shared_ptr<Node> ArtLibrary::create(std::string_view name, std::string_view placeholder) const {
    if (const auto it = classes_.find(name); it != classes_.end()) {
        // A factory that returns null is treated like an unknown name and falls through to the
        // placeholder.
        if (auto node = it->second()) {
            return node;
        }
        Log::warn("ArtLibrary", "create", "the class \"" + std::string(name) + "\" made nothing");
    } else {
        Log::warn("ArtLibrary", "create", "no class \"" + std::string(name) + "\"");
    }
    if (!placeholder.empty() && placeholder != name && hasClass(placeholder)) {
        // The placeholder is passed on without one of its own, so this goes one call deep at most.
        return create(placeholder);
    }
    return std::make_shared<Clip>();
}

std::shared_ptr<ArtFile> ArtLibrary::addFile(art::ArtFileData data, ArtFile::Bitmaps bitmaps,
                                             std::string& error) {
    error = checkReferences(data);
    if (!error.empty()) {
        return nullptr;
    }
    auto file = std::make_shared<ArtFile>(std::move(data), std::move(bitmaps));
    const std::weak_ptr<const ArtFile> weak = file;
    auto referenced = [&](const art::SymbolDef& s) {
        for (const auto& child : s.children) {
            if (child.kind == art::ChildDef::Kind::Symbol && hasClass(child.symbol)) {
                file->outside_.emplace(child.symbol, classes_.at(child.symbol));
            }
        }
    };
    // This must come before the exports are registered. Afterwards hasClass would also be true for
    // the file's own symbols, and outside_ would take in factories that hold the file, which would
    // then keep itself alive.
    referenced(file->data_.root);
    for (const auto& symbol : file->data_.symbols) {
        referenced(symbol);
    }
    for (const auto& symbol : file->data_.symbols) {
        if (!symbol.exported) {
            continue;
        }
        // A second exported symbol of the same name in this file also ends here; emplace then
        // leaves the first entry as it is.
        if (hasClass(symbol.className)) {
            file->exports_.emplace(symbol.className, classes_.at(symbol.className));
            continue;
        }
        // The registry keeps the file alive, as the class may be made at any
        // time; the file's own entry must not, or the two would keep each other.
        classes_.emplace(symbol.className, [file, &symbol] { return file->createSymbol(symbol); });
        file->exports_.emplace(symbol.className, [weak, &symbol]() -> std::shared_ptr<Node> {
            const auto alive = weak.lock();
            return alive ? alive->createSymbol(symbol) : nullptr;
        });
    }
    // If no new class was registered, the registry holds no reference and the caller's pointer
    // alone keeps the file.
    return file;
}

// Returns the first problem found as text, or an empty string when the file can join. Symbols that
// are not exported are checked too, since children may show them.
std::string ArtLibrary::checkReferences(const art::ArtFileData& data) const {
    // A name already defined means that definition, even where the file has a symbol of the same name.
    auto inside = [&](const std::string& name) { return !hasClass(name) && data.find(name) != nullptr; };
    auto check = [&](const art::SymbolDef& s, const std::string& where) -> std::string {
        for (const auto& child : s.children) {
            if (child.kind == art::ChildDef::Kind::Symbol && !hasClass(child.symbol) &&
                !data.find(child.symbol)) {
                return where + " shows the class \"" + child.symbol + "\", which is defined nowhere";
            }
        }
        return {};
    };
    if (auto problem = check(data.root, "the main clip"); !problem.empty()) {
        return problem;
    }
    for (const auto& symbol : data.symbols) {
        if (auto problem = check(symbol, "\"" + symbol.className + "\""); !problem.empty()) {
            return problem;
        }
    }
    return findLoop(data, inside);
}

// Depth-first search over the file's own symbols; a symbol met again while
// still on the path contains itself and could never be built.
std::string ArtLibrary::findLoop(const art::ArtFileData& data,
                                 const std::function<bool(const std::string&)>& inside) {
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<std::string(const art::SymbolDef&)> visit = [&](const art::SymbolDef& s) -> std::string {
        // This test must come before the one on done, because a symbol on the path is already in
        // done and its loop would be missed. If "Door" shows "Knob" and "Knob" shows "Door", the
        // path is Door, Knob when Door is met again, and the text reads Door > Knob > Door.
        if (std::find(path.begin(), path.end(), s.className) != path.end()) {
            std::string loop;
            for (auto it = std::find(path.begin(), path.end(), s.className); it != path.end(); ++it) {
                loop += *it + " > ";
            }
            return "\"" + s.className + "\" contains itself (" + loop + s.className + ")";
        }
        // A symbol seen before and no longer on the path was searched in full without a loop, so
        // shared symbols are searched once.
        if (!done.insert(s.className).second) {
            return {};
        }
        path.push_back(s.className);
        for (const auto& child : s.children) {
            if (child.kind == art::ChildDef::Kind::Symbol && inside(child.symbol)) {
                if (auto loop = visit(*data.find(child.symbol)); !loop.empty()) {
                    return loop;
                }
            }
        }
        // Without this, a symbol shown by two siblings would look like its own ancestor.
        path.pop_back();
        return {};
    };
    // Each symbol is a starting point, so loops that the main clip never reaches are found as
    // well.
    for (const auto& symbol : data.symbols) {
        if (auto loop = visit(symbol); !loop.empty()) {
            return loop;
        }
    }
    return {};
}

} // namespace runtime
