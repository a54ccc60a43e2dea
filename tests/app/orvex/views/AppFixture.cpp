/*
 * Builds and tears down a whole app for a test, and offers the steps a test drives it with. SetUp
 * makes a private home and captures the log, start wires runtime, device and host together, and
 * TearDown undoes it all. Time moves only when a test advances it, so input is queued first and
 * takes effect during the next advance. The home outlives stop, which lets a second start find
 * what the first app stored.
 */
#include "AppFixture.h"

#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/SeededRandom.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/TextField.h"
#include "runtime/store/CredentialStore.h"
#include "runtime/store/LocalStore.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace app::testing {

// The process id separates test processes and the counter separates the tests within one, so no
// two homes coincide.
void AppFixture::SetUp() {
    static std::atomic<int> counter{0};
    home_ = std::filesystem::temp_directory_path() /
            ("zibos-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(home_);
    // Replaces the mode instead of adding to it, leaving the home closed to group and others.
    std::filesystem::permissions(home_, std::filesystem::perms::owner_all);
    levelBefore_ = runtime::Log::level();
    runtime::Log::setLevel(runtime::LogLevel::Debug);
    runtime::Log::setSink([this](runtime::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

void AppFixture::TearDown() {
    // The app goes first, while the sink and the home it may still use are in place. The sink
    // captures this object and must be gone before the fixture is.
    stop();
    runtime::Log::setSink({});
    runtime::Log::setLevel(levelBefore_);
    std::error_code ignored;
    // The error_code form doesn't throw, so a leftover file can't fail a test at this point.
    std::filesystem::remove_all(home_, ignored);
}

void AppFixture::start() {
    start(Options{});
}

void AppFixture::start(Options options) {
    // Ends a running app before the new one opens the same home. The captured lines and the
    // controller count are not reset, so they add up over restarts.
    stop();
    runtime::Runtime::Settings settings;
    settings.stageWidth = options.stageWidth;
    settings.stageHeight = options.stageHeight;
    // A fixed seed, so the pieces' random faces come the same in every run.
    runtime_ = std::make_unique<runtime::Runtime>(settings, std::make_shared<runtime::VirtualClock>(),
                                                  std::make_shared<runtime::SeededRandom>(1));
    runtime::DeviceSettings deviceSettings;
    deviceSettings.language = options.language;
    deviceSettings.os = options.os;
    deviceSettings.offline = options.offline;
    device_ = std::make_unique<runtime::Device>(deviceSettings);
    // The runtime gets a plain pointer to the device, which stop has to take back before the
    // device is destroyed.
    runtime_->addPollable(device_.get());
    AppHost::Settings host;
    host.dataRoot = options.dataRoot.empty() ? std::filesystem::path(ZIBOS_DATA_ROOT) : options.dataRoot;
    host.homeDir = home_;
    host.silentAudio = true;
    host.adverts = options.adverts;
    host.makeFacebook = options.makeFacebook;
    host.makeOAuthClient = options.makeOAuthClient;
    host_ = std::make_unique<AppHost>(*runtime_, *device_, host);
    // Set before any time passes. The factory counts the request and returns a null controller, so
    // tests can check that one was asked for without having one.
    root().controllerFactory = [this](ZiboMobileiOS&) {
        ++controllersMade_;
        return std::shared_ptr<orvex::SrvController>();
    };
}

// Takes things down in the reverse order of start: the host refers to both runtime and device, and
// the device must be unregistered while both still exist. The checks let it run when nothing was
// started.
void AppFixture::stop() {
    host_.reset();
    if (runtime_ && device_) {
        runtime_->removePollable(device_.get());
    }
    runtime_.reset();
    device_.reset();
}

// Call it after SetUp, which sets the home, and before start. Both stores are local to this
// function and so are closed again before the app opens them.
void AppFixture::seedStore(const std::vector<std::pair<std::string, std::string>>& texts,
                           const std::vector<std::pair<std::string, bool>>& flags,
                           std::optional<std::string> password) {
    runtime::CredentialStore credentials(home_);
    runtime::LocalStore store(home_, "zibos001");
    for (const auto& [key, value] : texts) {
        store.set(key, value);
    }
    for (const auto& [key, value] : flags) {
        store.set(key, value);
    }
    if (password) {
        credentials.put("zibos001", "p", *password);
    }
}

// The test is tried before the time limit, so a condition that already holds returns without
// advancing. Time moves in whole steps and may pass the limit: with maxMs 25 and steps of 10 the
// last try is at 30. The step must be above 0, or the loop would not end.
std::int64_t AppFixture::advanceUntil(const std::function<bool()>& test, std::int64_t maxMs,
                                      std::int64_t stepMs) {
    const std::int64_t end = now() + maxMs;
    while (!test()) {
        if (now() >= end) {
            return -1;
        }
        advance(stepMs);
    }
    return now();
}

std::int64_t AppFixture::untilMatchScreen() {
    return advanceUntil([this] { return root().GAME != nullptr; }, 20000);
}

void AppFixture::tap(const std::shared_ptr<runtime::Node>& node) {
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_NE(node, nullptr);
    runtime_->queueTapOn(*node);
    advance(50);
}

void AppFixture::pressBack() {
    runtime_->queueInput(runtime::InputEvent::keyDown(runtime::KeyCode::back));
    advance(50);
}

namespace {

// Rebuilds a directory with as few real directories as it can. Leaving out "assets/skins" makes
// "assets" real and descends into it, skips "skins" there, and links its other entries and
// everything beside "assets" whole.
void mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& prefix,
            const std::vector<std::string>& left) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::string relative = prefix + entry.path().filename().string();
        const bool dropped = std::find(left.begin(), left.end(), relative) != left.end();
        // The added slash makes the match stop at a whole path part: "asset" is not taken for a
        // parent of "assets/skins".
        const bool inside = std::any_of(left.begin(), left.end(), [&relative](const std::string& l) {
            return l.rfind(relative + "/", 0) == 0;
        });
        if (dropped) {
            continue;
        }
        if (inside) {
            mirror(entry.path(), to / entry.path().filename(), relative + "/", left);
        } else {
            // Only the link is removed with the home later, as remove_all doesn't follow symbolic
            // links.
            std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

} // namespace

// The directory name is fixed, so call this once per test: creating a link that already exists
// throws.
std::filesystem::path AppFixture::dataRootWithout(const std::vector<std::string>& left) {
    const auto root = home_ / "data-root";
    mirror(std::filesystem::path(ZIBOS_DATA_ROOT), root, "", left);
    return root;
}

bool AppFixture::loggedContains(std::string_view part) const {
    for (const auto& line : lines_) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Keeps the last match among the children, not the first. The result is null without an alert, or
// when the last one isn't a Clip.
std::shared_ptr<runtime::Clip> AppFixture::topAlert() {
    std::shared_ptr<runtime::Clip> last;
    for (const auto& child : root()._clipTop->children()) {
        if (child->name() == "alert") {
            last = std::dynamic_pointer_cast<runtime::Clip>(child);
        }
    }
    return last;
}

std::string AppFixture::textOf(const std::shared_ptr<runtime::Node>& container, std::string_view path) {
    auto parent = std::dynamic_pointer_cast<runtime::Container>(container);
    auto field = parent ? std::dynamic_pointer_cast<runtime::TextField>(parent->findPath(path)) : nullptr;
    // The marker sets a missing field apart from one whose text is empty.
    return field ? field->text() : std::string("<no field>");
}

} // namespace app::testing
