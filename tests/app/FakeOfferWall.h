#pragma once

#include "extensions/OfferWall.h"

#include <string>
#include <vector>

namespace app::testing {

// Plays the offer-wall service: every connect succeeds and every showing
// opens, on a later tick, and what the app asked is kept.
class FakeOfferWall : public extensions::OfferWall {
public:
    struct Connect {
        std::string applicationId;
        std::string secretKey;
        ConnectOptions options;
    };

    using OfferWall::OfferWall;

    bool isSupported() const override { return true; }
    void connect(const std::string& applicationId, const std::string& secretKey,
                 const ConnectOptions& options) override {
        connects.push_back({applicationId, secretKey, options});
        later(extensions::OfferWallEvent(extensions::OfferWallEvent::connectSucceeded));
    }
    void setDisplayAdSize(int width, int height) override {
        adSize = std::to_string(width) + "x" + std::to_string(height);
    }
    void showOffers() override {
        ++showings;
        later(extensions::OfferWallEvent(extensions::OfferWallEvent::offerWallOpened));
    }

    std::vector<Connect> connects;
    std::string adSize;
    int showings = 0;
};

} // namespace app::testing
