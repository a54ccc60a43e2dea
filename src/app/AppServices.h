#pragma once

#include "extensions/OAuthSettings.h"

#include <filesystem>
#include <string>

namespace runtime {
class AudioBackend;
class Device;
class HttpClient;
class Runtime;
struct LoaderContext;
} // namespace runtime

namespace extensions {
class AdNetwork;
class OAuthClient;
class OfferWall;
class SocialNetwork;
} // namespace extensions

namespace app {

// What the app is given by its host: the loop, the phone it runs on, and
// the services that reach files, sound and adverts. The host keeps them
// alive for as long as the root object lives.
struct AppServices {
    runtime::Runtime& runtime;
    runtime::Device& device;
    // Loads art under the data root; its library holds the app's own classes.
    runtime::LoaderContext& loaders;
    // Reads relative addresses under the data root.
    runtime::HttpClient& http;
    // Plays addresses relative to the data root.
    runtime::AudioBackend& audio;
    extensions::AdNetwork& adnet;
    extensions::SocialNetwork& facebook;
    extensions::OfferWall& offerWall;
    extensions::OAuthClient& oauth;
    // An account detail of the app, read at run time from the user's folder.
    std::string facebookAppId;
    // The Google account of the app, from the same folder; never logged.
    extensions::OAuthSettings googleAccount;
    // Where the user's own stores live.
    std::filesystem::path homeDir;
};

} // namespace app
