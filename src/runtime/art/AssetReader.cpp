/*
 * Loads an asset by its address: either a single PNG picture, or an art file together with the
 * bitmaps its symbols use. The address is resolved against the root, matched to a file on disk,
 * and then read according to that file's extension. Failures come back as text in the result's
 * error. An art file counts as loaded only when all its bitmaps are too.
 */
#include "runtime/art/AssetReader.h"

#include "runtime/art/ArtParser.h"
#include "runtime/art/AssetPath.h"
#include "runtime/art/PngReader.h"

#include <fstream>
#include <sstream>

namespace runtime {

namespace fs = std::filesystem;

AssetReader::Result AssetReader::read(const fs::path& root, std::string_view address) {
    Result result;
    std::string reason;
    const auto path = AssetPath::resolve(root, address, reason);
    if (!path) {
        result.error = "refused address: " + reason;
        return result;
    }
    const auto file = locate(*path);
    if (!file) {
        result.error = "no such file";
        return result;
    }
    // The comparison is case-sensitive. Any other extension is read as an art file.
    if (file->extension() == ".png") {
        result.picture = PngReader::read(*file, result.error);
        return result;
    }
    return readArt(*file);
}

std::optional<fs::path> AssetReader::locate(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        return path;
    }
    // An address with an extension is tried only as it stands. "ui/panel" becomes "ui/panel.json"
    // and then "ui/panel.png", so the art file wins if both exist.
    if (path.has_extension()) {
        return std::nullopt;
    }
    for (const char* extension : {".json", ".png"}) {
        fs::path candidate = path;
        candidate += extension;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

AssetReader::Result AssetReader::readArt(const fs::path& file) {
    Result result;
    std::error_code ec;
    // On failure file_size returns the largest possible value, so the condition holds either way
    // and ec picks the message.
    if (fs::file_size(file, ec) > maxArtBytes || ec) {
        result.error = ec ? "unreadable file" : "art file larger than 16 MiB";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = ArtParser::parse(text.str());
    if (!parsed.data) {
        result.error = "malformed art file: " + parsed.error;
        return result;
    }
    result.art = std::move(parsed.data);
    // Bitmap names are relative to the art file's own folder. The art must already be in the
    // result, because readBitmaps walks its symbols.
    result.error = readBitmaps(file.parent_path(), result);
    if (!result.error.empty()) {
        result.art.reset();
    }
    return result;
}

std::string AssetReader::readBitmaps(const fs::path& folder, Result& result) {
    auto readAll = [&](const art::SymbolDef& symbol) -> std::string {
        for (const auto& child : symbol.children) {
            // A file used by several children is read once and shared by name.
            if (child.kind != art::ChildDef::Kind::Bitmap || result.bitmaps.count(child.bitmap.file) != 0) {
                continue;
            }
            // The name comes from the art file, and joining an absolute path would replace the
            // folder, so it passes the same rules as an address. A refused name is never opened.
            std::string error = AssetPath::refusal(child.bitmap.file);
            auto picture = error.empty() ? PngReader::read(folder / child.bitmap.file, error) : nullptr;
            if (!picture) {
                return "bitmap \"" + child.bitmap.file + "\": " + error;
            }
            result.bitmaps.emplace(child.bitmap.file, std::move(picture));
        }
        return {};
    };
    if (auto error = readAll(result.art->root); !error.empty()) {
        return error;
    }
    for (const auto& symbol : result.art->symbols) {
        if (auto error = readAll(symbol); !error.empty()) {
            return error;
        }
    }
    return {};
}

} // namespace runtime
