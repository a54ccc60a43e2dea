/*
 * Gathers helpers for loading pictures, naming colours, drawing random numbers and handling lists
 * of texts. Loads with a callback share one cache keyed by the full address: the first request
 * does the loading, requests made meanwhile wait for its outcome, and later ones are answered at
 * once from the finished loader. A failure removes the entry, so the next request tries again. The
 * cache is common to all instances, and configure empties it and sets the clock used for time
 * queries.
 */
#include "orvex/utils/SimpleUtils.h"

#include "runtime/art/AssetPath.h"
#include "runtime/art/LoadEvent.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace orvex {

using runtime::Loader;

namespace {

// A request that arrived while the first load of its address was under way.
struct Waiter {
    SimpleUtils::LoadCallback callback;
    SimpleUtils::Params params;
    std::shared_ptr<Loader> loader;
};

// While done is false, requests collect in waiters; once it is true they are answered directly.
// Holding the first loader keeps its content available for those answers.
struct CacheEntry {
    std::shared_ptr<Loader> first;
    bool done = false;
    std::vector<Waiter> waiters;
};

struct LoadCache {
    // Until configure supplies a clock the time is 0, so getPath adds "?0".
    std::function<std::int64_t()> msSinceStart = [] { return std::int64_t{0}; };
    std::map<std::string, CacheEntry> entries;
};

LoadCache& cache() {
    static LoadCache instance;
    return instance;
}

// Answers a request that loaded nothing itself. The callback gets a null event and two extra
// parameters at the end: the loader that holds the content, then the requester's own loader. The
// request that did the loading gets its real event and only its own parameters.
void answer(const SimpleUtils::LoadCallback& callback, SimpleUtils::Params params,
            const std::shared_ptr<Loader>& first, const std::shared_ptr<Loader>& loader) {
    params.emplace_back(first);
    params.emplace_back(loader);
    callback(nullptr, params);
}

void loadDone(const std::string& fileURL) {
    auto it = cache().entries.find(fileURL);
    if (it == cache().entries.end()) {
        // The entry may be gone, for instance when a callback ran configure.
        return;
    }
    it->second.done = true;
    // The loader and the waiters are taken out of the entry first, because a callback may call
    // load or configure and change the cache during the loop.
    const auto first = it->second.first;
    auto waiters = std::move(it->second.waiters);
    it->second.waiters.clear();
    for (auto& waiter : waiters) {
        answer(waiter.callback, std::move(waiter.params), first, waiter.loader);
    }
}

void loadFailed(const std::string& fileURL, const std::string& text) {
    auto it = cache().entries.find(fileURL);
    if (it == cache().entries.end()) {
        return;
    }
    auto waiters = std::move(it->second.waiters);
    // Erased before the waiters are told, so a new request for this address starts a fresh load
    // instead of joining the failed one.
    cache().entries.erase(it);
    for (auto& waiter : waiters) {
        waiter.loader->fail(fileURL, text);
    }
}

} // namespace

void SimpleUtils::configure(std::function<std::int64_t()> msSinceStart) {
    cache().entries.clear();
    cache().msSinceStart = msSinceStart ? std::move(msSinceStart) : [] { return std::int64_t{0}; };
}

SimpleUtils::SimpleUtils(runtime::Random& random)
    : random_(random) {}

void SimpleUtils::load(const std::shared_ptr<Loader>& newLoader, const std::string& fileURL,
                       LoadCallback onLoadComplete, std::optional<Params> onLoadCompleteParams) {
    if (!newLoader) {
        runtime::Log::warn("SimpleUtils", "load", "no loader for " + fileURL);
        return;
    }
    // Without a callback there is nobody to answer, so the cache is bypassed. The base name "soon"
    // takes the same path, and both get a time query.
    if (!onLoadComplete || baseName(fileURL) == "soon") {
        newLoader->load(getPath(fileURL));
        return;
    }
    Params params = onLoadCompleteParams.value_or(Params{});
    const auto hit = cache().entries.find(fileURL);
    if (hit == cache().entries.end()) {
        const bool recorded = !carriesFreshQuery(fileURL);
        if (recorded) {
            // Recorded before the load starts, so that requests from here on find the entry and
            // wait.
            cache().entries[fileURL].first = newLoader;
        }
        startRecordedLoad(newLoader, fileURL, std::move(onLoadComplete), std::move(params), recorded);
    } else if (hit->second.done) {
        answer(onLoadComplete, std::move(params), hit->second.first, newLoader);
    } else {
        // Its classes are not there yet: the answer waits for the first load's outcome.
        hit->second.waiters.push_back({std::move(onLoadComplete), std::move(params), newLoader});
    }
}

void SimpleUtils::startRecordedLoad(const std::shared_ptr<Loader>& loader, const std::string& fileURL,
                                    LoadCallback onLoadComplete, Params params, bool recorded) {
    // The listeners hear this load only: a caller may load a placeholder
    // into the same loader after a failure.
    auto keys = std::make_shared<std::pair<runtime::ListenerKey, runtime::ListenerKey>>();
    // The loader keeps these listeners, so a strong pointer inside them would make it own itself.
    std::weak_ptr<Loader> weak = loader;
    auto forget = [weak, keys] {
        if (auto alive = weak.lock()) {
            alive->removeListener(runtime::EventType::complete, keys->first);
            alive->removeListener(runtime::LoadEvent::ioError, keys->second);
        }
    };
    // The keys exist only after addListener returns; the shared pair lets both listeners see them
    // later, and whichever outcome comes first removes both.
    keys->first = loader->addListener(runtime::EventType::complete, [=](runtime::Event& event) mutable {
        forget();
        if (event.targetAs<Loader>() && event.targetAs<Loader>()->address() != fileURL) {
            // The caller loaded something else into this loader meanwhile.
            loadFailed(fileURL, "load replaced by another");
            return;
        }
        // Runs before loadDone, so a request for the same address made inside this callback joins
        // the waiters and is answered right after it.
        onLoadComplete(&event, params);
        if (recorded) {
            loadDone(fileURL);
        }
    });
    keys->second = loader->addListener(runtime::LoadEvent::ioError, [=](runtime::Event& event) {
        forget();
        if (recorded) {
            loadFailed(fileURL, static_cast<runtime::LoadEvent&>(event).text);
        }
    });
    // Started last, so even an immediate outcome finds both listeners in place.
    loader->load(fileURL);
}

// At 1500 ms "a.png" becomes "a.png?1500".
std::string SimpleUtils::getPath(const std::string& fileURL) {
    return fileURL + "?" + std::to_string(cache().msSinceStart());
}

std::string SimpleUtils::baseName(std::string_view fileURL) {
    const std::string_view path = runtime::AssetPath::withoutQuery(fileURL);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot rfind gives npos and the whole name is kept.
    return std::string(name.substr(0, name.rfind('.')));
}

// "?" + the milliseconds since start makes every request new; recording
// those would only grow the cache for as long as the app runs.
bool SimpleUtils::carriesFreshQuery(std::string_view fileURL) {
    const std::size_t mark = fileURL.find('?');
    if (mark == std::string_view::npos) {
        return false;
    }
    const std::string_view query = fileURL.substr(mark + 1);
    // At most 15 digits, so stoll below can't overflow.
    if (query.empty() || query.size() > 15 ||
        !std::all_of(query.begin(), query.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return false;
    }
    const std::int64_t value = std::stoll(std::string(query));
    const std::int64_t now = cache().msSinceStart();
    // Only a stamp from the last second counts as fresh: at 5000, "?4200" does and "?3999"
    // doesn't. Other numeric queries are treated as part of a lasting address and recorded.
    return value <= now && value >= now - 1000;
}

std::uint32_t SimpleUtils::getColorFromString(std::string_view name) {
    static const std::pair<std::string_view, std::uint32_t> colours[] = {
        {"green", 0x23A800}, {"orange", 0xFF6707}, {"yellow", 0xEAB82A}, {"black", 0x000000},
        {"white", 0xFFFFFF}, {"purple", 0xB777FF}, {"blue", 0x2E6EFF},   {"red", 0xFF2700},
        {"brown", 0xA95420}, {"grey", 0xCCCCCC},
    };
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const auto& [colourName, rgb] : colours) {
        if (colourName == lower) {
            return rgb;
        }
    }
    // An unknown name gives the same value as "black", so callers can't tell the two apart.
    return 0x000000;
}

std::string SimpleUtils::getMobileOS(std::string_view systemDescription) {
    const bool apple = systemDescription.find("iPhone") != std::string_view::npos ||
                       systemDescription.find("iPad") != std::string_view::npos;
    // Any other description, even an empty one, counts as "android".
    return apple ? "iOS" : "android";
}

// Both ends are included for a draw from 0 up to but not including 1: with 1 to 6 the span is 6,
// and a draw of 0.5 gives 3 + 1 = 4.
std::int64_t SimpleUtils::randomNumber(std::int64_t low, std::int64_t high) {
    const double span = 1.0 + static_cast<double>(high) - static_cast<double>(low);
    return static_cast<std::int64_t>(std::floor(random_.next() * span)) + low;
}

std::vector<std::string>& SimpleUtils::addIfNotExist(std::vector<std::string>& array,
                                                     const std::string& item) {
    addIfNotExistBoolean(array, item);
    return array;
}

// Removes every equal entry, not just the first; the caller's list itself is changed and returned.
std::vector<std::string>& SimpleUtils::removeIfExist(std::vector<std::string>& array,
                                                     const std::string& item) {
    std::erase(array, item);
    return array;
}

// True means the item was already there; false means it has just been appended.
bool SimpleUtils::addIfNotExistBoolean(std::vector<std::string>& array, const std::string& item) {
    if (exitsInArray(array, item) >= 0) {
        return true;
    }
    array.push_back(item);
    return false;
}

// Gives the first match's index or -1. Index 0 is a hit, so compare with 0 rather than testing for
// truth.
int SimpleUtils::exitsInArray(const std::vector<std::string>& array, const std::string& item) {
    const auto it = std::find(array.begin(), array.end(), item);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

std::vector<std::string> SimpleUtils::stringToArray(std::string_view str, std::string_view sep) {
    std::vector<std::string> parts;
    // An empty separator would match without moving forward and the loop below would never end.
    if (sep.empty()) {
        parts.emplace_back(str);
        return parts;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = str.find(sep, start);
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty
        // part. On the last part end is npos, and substr clips the length to what is left.
        parts.emplace_back(str.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + sep.size();
    }
}

// Accepts a value that is already a list and returns it unchanged, ignoring the separator.
std::vector<std::string> SimpleUtils::stringToArray(std::vector<std::string> array, std::string_view) {
    return array;
}

// Puts the separator only between items. An empty list gives an empty text, which stringToArray
// turns into one empty part, not back into an empty list.
std::string SimpleUtils::arrayToString(const std::vector<std::string>& array, std::string_view sep) {
    std::string text;
    for (std::size_t i = 0; i < array.size(); ++i) {
        text += (i == 0 ? "" : std::string(sep)) + array[i];
    }
    return text;
}

// The counterpart for a value that is already text; it passes through unchanged.
std::string SimpleUtils::arrayToString(std::string str, std::string_view) {
    return str;
}

} // namespace orvex
