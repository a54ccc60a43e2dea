/*
 * Builds the running game around its root object and takes it down again. The constructor fills
 * the art library, opens file and sound access, makes or accepts the network services, and only
 * then creates the root, which receives references to all of them. The destructor goes the other
 * way: the root leaves the stage and is released before the services it refers to. The runtime is
 * borrowed, so it has to outlive the host.
 */
#include "AppHost.h"

#include "ZiboMobileiOS.h"
#include "extensions/AdNetwork.h"
#include "extensions/OAuthClient.h"
#include "extensions/OfferWall.h"
#include "extensions/SocialNetwork.h"
#include "orvex/utils/SimpleUtils.h"
#include "runtime/art/AssetReader.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/ReleaseQueue.h"
#include "runtime/http/HttpClient.h"
#include "runtime/sound/AudioOutput.h"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

namespace app {

namespace {

constexpr std::string_view logClass = "AppHost";

// The social network's account details stay out of the source tree: they
// live in the player's own folder, and no line names them.
std::filesystem::path socialSettings(const std::filesystem::path& homeDir) {
    return homeDir / "social-config.xml";
}

// Returns an empty string when the file is missing or does not parse, and also when the element is
// absent, because pugixml reads a missing node as empty text. Only the first two cases are logged.
std::string readFacebookAppId(const std::filesystem::path& homeDir) {
    const auto file = socialSettings(homeDir);
    pugi::xml_document doc;
    if (!std::filesystem::exists(file) || !doc.load_file(file.c_str(), pugi::parse_default)) {
        runtime::Log::info(logClass, "readFacebookAppId",
                           "no social settings; the social network has no application id");
        return {};
    }
    return doc.child("SocialConfig").child("facebookAppId").text().get();
}

std::vector<std::string> libraryAddresses(const std::filesystem::path& dataRoot) {
    std::vector<std::string> addresses;
    std::error_code error;
    // The error code makes a missing folder yield no entries instead of an exception; it is logged
    // after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(dataRoot / "assets" / "library", error)) {
        if (entry.path().extension() == ".json") {
            // Addresses go without the extension: lobby.json becomes "assets/library/lobby".
            addresses.push_back("assets/library/" + entry.path().stem().string());
        }
    }
    if (error) {
        runtime::Log::error(logClass, "loadLibrary", "no library folder: " + error.message());
    }
    // Directory order is unspecified, so sorting keeps the load order the same from one machine to
    // another.
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

} // namespace

// Works in rounds until none are waiting or a round adds nothing. If A needs a class of B, the
// first round refuses A and adds B, the second adds A, and the result is 2. A round that makes
// progress shortens the list, so the loop ends even when files wait for each other.
int AppHost::loadLibrary(runtime::ArtLibrary& library, const std::filesystem::path& dataRoot) {
    auto waiting = libraryAddresses(dataRoot);
    int joined = 0;
    std::vector<std::pair<std::string, std::string>> refused;
    bool progress = true;
    while (!waiting.empty() && progress) {
        progress = false;
        // Only the last round's refusals are kept, so a file that joined on a later try leaves no
        // error in the log.
        refused.clear();
        std::vector<std::string> again;
        for (const auto& address : waiting) {
            auto read = runtime::AssetReader::read(dataRoot, address);
            if (!read.art) {
                runtime::Log::error(logClass, "loadLibrary", address + ": " + read.error);
                // A file that cannot be read is dropped at once; another round would not help it.
                continue;
            }
            std::string error;
            // The art and bitmaps are moved into the call, so a refused file is read from disk
            // again in the next round.
            if (library.addFile(std::move(*read.art), std::move(read.bitmaps), error)) {
                ++joined;
                progress = true;
            } else {
                again.push_back(address);
                refused.emplace_back(address, error);
            }
        }
        waiting = std::move(again);
    }
    for (const auto& [address, error] : refused) {
        runtime::Log::error(logClass, "loadLibrary", address + ": " + error);
    }
    return joined;
}

AppHost::AppHost(runtime::Runtime& runtime, runtime::Device& device, Settings settings)
    : runtime_(runtime)
    , loaders_{runtime.scheduler(), library_, settings.dataRoot} {
    orvex::SimpleUtils::configure([&runtime] { return runtime.msSinceStart(); });
    // The library is filled before the root exists, so the app's own classes are there when the
    // root is made.
    loadLibrary(library_, settings.dataRoot);
    http_ = std::make_unique<runtime::HttpClient>(runtime.clock(), settings.dataRoot);
    audio_ = runtime::AudioOutput::open(runtime.clock(), settings.dataRoot, settings.silentAudio);
    // The runtime gets raw pointers here, which the destructor has to take back before the members
    // are freed.
    runtime.addPollable(http_.get());
    runtime.addPollable(audio_.get());
    // Settings passed in win over the file, which is then not read.
    auto adverts = settings.adverts
                       ? *settings.adverts
                       : extensions::AdNetworkSettings::load(settings.dataRoot / "data" / "ads-config.xml");
    adnet_ = std::make_unique<extensions::AdNetwork>(runtime.scheduler(), std::move(adverts));
    // A factory has to return an object, because its result is dereferenced for AppServices below.
    facebook_ = settings.makeFacebook ? settings.makeFacebook(runtime.scheduler())
                                      : std::make_shared<extensions::SocialNetwork>(runtime.scheduler());
    oauth_ = settings.makeOAuthClient ? settings.makeOAuthClient(runtime.scheduler())
                                      : std::make_shared<extensions::OAuthClient>(runtime.scheduler());
    offerWall_ =
        settings.makeOfferWall
            ? settings.makeOfferWall(runtime.scheduler())
            : std::make_shared<extensions::OfferWall>(
                  runtime.scheduler(),
                  extensions::OfferWallSettings::load(settings.dataRoot / "data" / "offerwall-config.xml"));
    // AppServices holds references into this host, so each service must exist by now and stay in
    // place while the root lives.
    root_ = std::make_shared<ZiboMobileiOS>(
        AppServices{runtime, device, loaders_, *http_, *audio_, *adnet_, *facebook_, *offerWall_, *oauth_,
                    readFacebookAppId(settings.homeDir),
                    extensions::OAuthSettings::load(socialSettings(settings.homeDir)), settings.homeDir});
    // The connection options are copied into the closure because settings ends with the
    // constructor. The root arrives as an argument; capturing its shared pointer would make it own
    // itself and never be freed.
    root_->controllerFactory = [connection = settings.connection](ZiboMobileiOS& root) {
        return std::make_shared<orvex::SrvController>(root._clipLobby, connection);
    };
    runtime.stage().addChild(root_);
}

// The order matters: the root goes first, then what waits in the release queue, while the sound
// and file services still exist. Resetting root_ drops only the host's share, so a copy taken from
// rootPtr must not be kept past this point.
AppHost::~AppHost() {
    root_->removeFromParent();
    root_.reset();
    runtime::ReleaseQueue::flush();
    // Loads remembered so far call back into the root that is gone.
    orvex::SimpleUtils::configure([] { return std::int64_t{0}; });
    // Both leave the poll list here because the members are destroyed right after this body.
    runtime_.removePollable(audio_.get());
    runtime_.removePollable(http_.get());
}

} // namespace app
