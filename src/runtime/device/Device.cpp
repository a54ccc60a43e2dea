/*
 * Describes the device the app believes it runs on: language, OS, dpi, screen sizes and network.
 * Settings are checked on construction, and bad values are logged and replaced by defaults.
 * Life-cycle events take a separate path: raise queues them, and poll later hands them to the
 * registered listeners.
 */
#include "runtime/device/Device.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace runtime {

namespace {

constexpr std::string_view logClass = "Device";

bool allLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool allLettersOrDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string lower(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string upper(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

// Also decides whether caller-given text may be echoed in a log line, hence the length limit and
// narrow character set.
bool isPlainTag(std::string_view tag) {
    return !tag.empty() && tag.size() <= 35 && std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

bool sizeIsSensible(int width, int height) {
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

} // namespace

Device::Device(DeviceSettings settings)
    : languages_{chooseLanguage(settings.language)}
    , os_(chooseOs(settings.os))
    , offline_(settings.offline)
    , dpi_(settings.dpi > 0 ? settings.dpi : 326)
    , stageWidth_(450)
    , stageHeight_(800) {
    if (settings.dpi <= 0) {
        Log::warn(logClass, "init", "screen dpi must be positive, using 326");
    }
    // Both sizes start at 450x800, so a rejected setting still leaves a usable stage.
    setStageSize(settings.stageWidth, settings.stageHeight);
    // Full screen starts out equal to the stage; later changes to one leave the other alone.
    fullScreenWidth_ = stageWidth_;
    fullScreenHeight_ = stageHeight_;
}

// "pt_BR.UTF-8" loses its codeset, splits at the underscore and gives "pt-BR"; "de" stays "de".
// "C" is too short for a language, so it gives the default.
std::string Device::languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const auto end = locale.find_first_of(".@");
    std::string_view name = locale.substr(0, end);
    const auto split = name.find_first_of("_-");
    std::string_view language = name.substr(0, split);
    std::string_view region = split == std::string_view::npos ? std::string_view() : name.substr(split + 1);
    const bool languageOk = language.size() >= 2 && language.size() <= 3 && allLetters(language);
    // No separator means no region is needed, but a separator with nothing after it, as in "en_",
    // fails.
    const bool regionOk = split == std::string_view::npos ||
                          (region.size() >= 2 && region.size() <= 3 && allLettersOrDigits(region));
    if (!languageOk || !regionOk) {
        return std::string(defaultLanguage);
    }
    std::string tag = lower(language);
    if (!region.empty()) {
        tag += "-" + upper(region);
    }
    return tag;
}

std::string Device::languageFromEnvironment() {
    // Follows the POSIX precedence for locale variables. The first non-empty one decides, even if
    // it yields the default: with LC_ALL set to "C", LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return languageFromLocale(value);
        }
    }
    return std::string(defaultLanguage);
}

std::string Device::chooseLanguage(const std::string& given) {
    if (given.empty()) {
        return languageFromEnvironment();
    }
    if (!isPlainTag(given)) {
        Log::warn(logClass, "init", "language given is not a plain tag, reading the locale");
        return languageFromEnvironment();
    }
    // Returned as given, without the case changes made to a locale name.
    return given;
}

std::string Device::chooseOs(const std::string& given) {
    // The match is exact, so "ios" in lower case falls through to android.
    if (given == "android" || given == "iOS") {
        return given;
    }
    Log::warn(logClass, "init",
              "unknown OS \"" + (isPlainTag(given) ? given : std::string("?")) + "\", using android");
    return "android";
}

std::string Device::osName() const {
    return os_ == "iOS" ? "iPhone OS 16.6 iPhone14,5" : "Linux 5.10 (Android 13)";
}

std::vector<NetworkInterface> Device::networkInterfaces() const {
    // A list that has been set wins over the offline flag, even when it is empty.
    if (interfaces_) {
        return *interfaces_;
    }
    return {{"wifi", !offline_}};
}

void Device::setStageSize(int width, int height) {
    if (!sizeIsSensible(width, height)) {
        Log::warn(logClass, "setStageSize",
                  std::to_string(width) + "x" + std::to_string(height) + " ignored, size unchanged");
        return;
    }
    stageWidth_ = width;
    stageHeight_ = height;
}

void Device::setFullScreenSize(int width, int height) {
    if (!sizeIsSensible(width, height)) {
        Log::warn(logClass, "setFullScreenSize",
                  std::to_string(width) + "x" + std::to_string(height) + " ignored, size unchanged");
        return;
    }
    fullScreenWidth_ = width;
    fullScreenHeight_ = height;
}

int Device::addLifeCycleListener(LifeCycleHandler handler) {
    // Ids are not reused, so removing with an old id can't take out a newer listener.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(handler));
    return id;
}

void Device::removeLifeCycleListener(int id) {
    listeners_.erase(id);
}

// Only queues; no handler runs inside this call.
void Device::raise(LifeCycleEvent event) {
    pending_.push_back(event);
}

void Device::poll() {
    // The batch is taken first, so an event raised by a handler waits for the next poll.
    auto events = std::move(pending_);
    pending_.clear();
    for (auto event : events) {
        // A copy, so a handler may add or remove listeners while it runs.
        auto listeners = listeners_;
        for (auto& [id, handler] : listeners) {
            // A listener removed by an earlier handler is skipped at once; one added meanwhile
            // first hears the next event, when the copy is taken again.
            if (listeners_.count(id)) {
                handler(event);
            }
        }
    }
}

} // namespace runtime
