#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Container;
class Loader;
} // namespace runtime

namespace orvex {

// Loads an item's picture into a holder, fresh each time so a picture changed
// on the server shows at once. A file with an empty main clip gives an
// instance of the class named after the address's stem; a file whose first
// part is a piece shows it in the colour the stem names, still. The picture
// is fitted to a width (and at most a height) and centred on the holder's origin.
class ItemPicture {
public:
    // The placeholder shown where an item's own picture fails.
    static constexpr const char* soonAddress = "assets/collections/items/soon";

    struct Options {
        double width = 0;
        // The tallest the picture may be, 0 for any: a tall picture stays clear of the text below it.
        double height = 0;
        // Load the placeholder when the picture fails; else leave the holder empty.
        bool placeholder = true;
        // The folder the address must lie in: server data names only pictures.
        std::string folder = "assets/collections/items/";
    };

    static void show(app::ZiboMobileiOS& root, const std::shared_ptr<runtime::Container>& holder,
                     const std::string& address, const Options& options);

    // The tallest picture a holder of the clip takes that stays clear of a text below it; 0 without them.
    static double roomAbove(const runtime::Container& clip, std::string_view holder, std::string_view text);

    // The part of an address between its last "/" and its last ".".
    static std::string stem(const std::string& address);

private:
    static void onLoaded(const std::shared_ptr<runtime::Loader>& loader, const std::string& stem,
                         const Options& options);
    static void fit(runtime::Container& holder, runtime::Loader& loader, double width, double height);
};

} // namespace orvex
