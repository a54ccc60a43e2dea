#pragma once

#include "extensions/OfferWallSettings.h"
#include "runtime/core/Event.h"
#include "runtime/core/EventTarget.h"

#include <string>
#include <string_view>

namespace runtime {
class Scheduler;
}

namespace extensions {

// What the offer wall tells the app: the connection's outcome, points, and
// the wall's own showing. data holds the service's words on a failure.
class OfferWallEvent : public runtime::Event {
public:
    static constexpr std::string_view connectSucceeded = "connectSucceeded";
    static constexpr std::string_view connectFailed = "connectFailed";
    static constexpr std::string_view pointsEarned = "pointsEarned";
    static constexpr std::string_view pointsAwarded = "pointsAwarded";
    static constexpr std::string_view pointsTotal = "pointsTotal";
    static constexpr std::string_view offerWallOpened = "offerWallOpened";
    static constexpr std::string_view offerWallClosed = "offerWallClosed";
    static constexpr std::string_view offerWallFailed = "offerWallFailed";

    explicit OfferWallEvent(std::string_view type, int points = 0, std::string data = {})
        : Event(type)
        , points(points)
        , data(std::move(data)) {}

    int points;
    std::string data;
};

// The session a connect opens: the player it earns for and its events.
class OfferWallConnection : public runtime::EventTarget {
public:
    void setUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& userId() const { return userId_; }

private:
    std::string userId_;
};

// Stand-in for the phone's offer-wall extension. This desktop has no offer
// wall, so it is not supported: a connect fails and the wall fails to show,
// each on a later tick. Tests derive from it to play the service's part.
// The application id and the secret key never reach the log.
class OfferWall {
public:
    struct ConnectOptions {
        std::string userId;
        bool logging = false;
        bool collectMacAddress = false;
    };

    OfferWall(runtime::Scheduler& scheduler, OfferWallSettings settings);
    virtual ~OfferWall();
    OfferWall(const OfferWall&) = delete;
    OfferWall& operator=(const OfferWall&) = delete;

    virtual bool isSupported() const { return false; }
    virtual void connect(const std::string& applicationId, const std::string& secretKey,
                         const ConnectOptions& options);
    virtual void setDisplayAdSize(int width, int height);
    virtual void showOffers();

    OfferWallConnection& connection() { return connection_; }
    const OfferWallSettings& settings() const { return settings_; }

protected:
    runtime::Scheduler& scheduler() { return scheduler_; }
    // Delivers the event from the connection on a later tick.
    void later(OfferWallEvent event);
    // The service's chatter, when both the settings and the connect allow it.
    void say(std::string_view operation, std::string_view details = {}) const;

private:
    runtime::Scheduler& scheduler_;
    OfferWallSettings settings_;
    OfferWallConnection connection_;
    bool logging_ = false;
};

} // namespace extensions
