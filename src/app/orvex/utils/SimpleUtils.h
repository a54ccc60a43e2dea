#pragma once

#include "runtime/art/Loader.h"
#include "runtime/core/Event.h"
#include "runtime/core/Random.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The helpers every screen shares: loading an asset once per address, the
// colour names, the operating-system test, random whole numbers and a few
// list operations on texts.
class SimpleUtils {
public:
    using Params = std::vector<std::any>;
    // The event is the load's completion, or null when the answer comes from
    // an earlier load of the address; then params end with that earlier
    // loader (which holds the file's classes) and the caller's new loader.
    using LoadCallback = std::function<void(runtime::Event* event, Params& params)>;

    // The app's clock for "?" + milliseconds queries. Called at start-up (and
    // by each test); it also forgets every address loaded so far.
    static void configure(std::function<std::int64_t()> msSinceStart);

    explicit SimpleUtils(runtime::Random& random);

    // With a callback (and a base name other than "soon") an address is loaded
    // once: a later request is answered from the first load, at once when that
    // load is done, else as soon as it is. A failed load is forgotten, its
    // waiting requests fail on their own loaders, and the next request loads
    // anew. Without a callback the address is loaded fresh ("?" + ms) and
    // nothing is called back.
    static void load(const std::shared_ptr<runtime::Loader>& newLoader, const std::string& fileURL,
                     LoadCallback onLoadComplete = {},
                     std::optional<Params> onLoadCompleteParams = std::nullopt);
    // The address followed by "?" and the milliseconds since the app started.
    static std::string getPath(const std::string& fileURL);

    // Colour name (any case) to RGB; black for a name outside the table.
    static std::uint32_t getColorFromString(std::string_view name);
    // "iOS" when the system's description names an iPhone or iPad, else "android".
    static std::string getMobileOS(std::string_view systemDescription);

    // A whole number from low to high, both included, each equally likely.
    std::int64_t randomNumber(std::int64_t low = 0, std::int64_t high = 1);

    std::vector<std::string>& addIfNotExist(std::vector<std::string>& array, const std::string& item);
    // Removes every element equal to item.
    std::vector<std::string>& removeIfExist(std::vector<std::string>& array, const std::string& item);
    // True when item was already there (nothing added).
    static bool addIfNotExistBoolean(std::vector<std::string>& array, const std::string& item);
    // Index of the first element equal to item, or -1.
    static int exitsInArray(const std::vector<std::string>& array, const std::string& item);

    std::vector<std::string> stringToArray(std::string_view str, std::string_view sep = ",");
    std::vector<std::string> stringToArray(std::vector<std::string> array, std::string_view sep = ",");
    std::string arrayToString(const std::vector<std::string>& array, std::string_view sep = ",");
    std::string arrayToString(std::string str, std::string_view sep = ",");

    // The file's base name: between the last "/" and the last "." after it.
    static std::string baseName(std::string_view fileURL);

private:
    static bool carriesFreshQuery(std::string_view fileURL);
    static void startRecordedLoad(const std::shared_ptr<runtime::Loader>& loader, const std::string& fileURL,
                                  LoadCallback onLoadComplete, Params params, bool recorded);

    runtime::Random& random_;
};

} // namespace orvex
