#pragma once

#include "extensions/AdNetworkSettings.h"
#include "orvex/controllers/SrvController.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/LoaderContext.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace runtime {
class AudioBackend;
class Device;
class HttpClient;
class Runtime;
class Scheduler;
} // namespace runtime

namespace extensions {
class AdNetwork;
class OAuthClient;
class OfferWall;
class SocialNetwork;
} // namespace extensions

namespace app {

class ZiboMobileiOS;

// Everything the game needs around its root object, made in one place for
// the window, the headless run and the tests: the art library with every
// file of the app's own library, file and sound access under the data root,
// the advert stand-in, and the root object as the stage's content.
class AppHost {
public:
    struct Settings {
        // Holds data/, assets/ and sounds/.
        std::filesystem::path dataRoot;
        std::filesystem::path homeDir;
        bool silentAudio = false;
        // Without a value, read from data/ads-config.xml.
        std::optional<extensions::AdNetworkSettings> adverts;
        // Without one, the desktop's stand-in, which no network supports.
        std::function<std::shared_ptr<extensions::SocialNetwork>(runtime::Scheduler&)> makeFacebook;
        // Without one, the desktop's stand-in, which has no OAuth 2.0 client.
        std::function<std::shared_ptr<extensions::OAuthClient>(runtime::Scheduler&)> makeOAuthClient;
        // Without one, the desktop's stand-in with the keys of data/offerwall-config.xml.
        std::function<std::shared_ptr<extensions::OfferWall>(runtime::Scheduler&)> makeOfferWall;
        // Given to every connection controller the root object makes.
        orvex::ConnectionOptions connection;
    };

    AppHost(runtime::Runtime& runtime, runtime::Device& device, Settings settings);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    ZiboMobileiOS& root() { return *root_; }
    const std::shared_ptr<ZiboMobileiOS>& rootPtr() const { return root_; }
    runtime::ArtLibrary& library() { return library_; }
    extensions::AdNetwork& adnet() { return *adnet_; }
    runtime::AudioBackend& audio() { return *audio_; }

    // Adds every file of the library folder; one that names a class of
    // another file is tried again after the others. Returns how many joined.
    static int loadLibrary(runtime::ArtLibrary& library, const std::filesystem::path& dataRoot);

private:
    runtime::Runtime& runtime_;
    runtime::ArtLibrary library_;
    runtime::LoaderContext loaders_;
    std::unique_ptr<runtime::HttpClient> http_;
    std::unique_ptr<runtime::AudioBackend> audio_;
    std::unique_ptr<extensions::AdNetwork> adnet_;
    std::shared_ptr<extensions::SocialNetwork> facebook_;
    std::shared_ptr<extensions::OAuthClient> oauth_;
    std::shared_ptr<extensions::OfferWall> offerWall_;
    std::shared_ptr<ZiboMobileiOS> root_;
};

} // namespace app
